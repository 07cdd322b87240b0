/*
 * Builds world objects from parsed content by applying layers, in which later ones override
 * earlier ones. A BuildContext serves one scene or template: templateChain and chainFor gather the
 * layers, build creates the object, and apply writes its keys, going down through applyChild for
 * children. References between objects are queued while fields load and looked up by resolve at
 * the end, since a path may name something not built yet. ContentLoader drives this for cached
 * templates and for scenes. Layers and queued references point at files held by the library, so
 * releaseFiles() must not run during a build.
 */
#include "engine/content/loader.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "engine/content/content_error.h"
#include "engine/reflect/type.h"

namespace eng {

namespace {

struct Layer {
    YAML::Node node;
    const ContentFile* file;
};

// A reference waiting for its target. comp and field tell which field asked for it, so that a
// later layer setting the same field can withdraw it; file and line let a failed lookup be
// reported at the text that wrote the path.
struct Deferred {
    Object* owner;
    std::string path;
    const ContentFile* file;
    int line;
    const Component* comp;
    const FieldInfo* field;
    std::function<void(Object&)> set;
};

int lineOf(const YAML::Node& n) { return n.Mark().is_null() ? 0 : n.Mark().line + 1; }

}  // namespace

// One build operation (a scene or a template): applies layers and resolves references last.
class BuildContext : public LoadContext {
public:
    BuildContext(ContentLoader& l, Object* staging) : l_(l), staging_(staging) {}

    [[noreturn]] void fail(const YAML::Node& at, const std::string& msg) override {
        failAt(file_, lineOf(at), msg);
    }
    [[noreturn]] void failAtLine(int line, const std::string& msg) override { failAt(file_, line, msg); }
    [[noreturn]] void failAt(const ContentFile* f, int line, const std::string& msg) {
        throw ContentError(f ? f->path.string() : "?", line, msg);
    }

    void deferObject(const YAML::Node& at, const std::string& path,
                     std::function<void(Object&)> set) override {
        // owner_, comp_ and field_ are whatever applyComponents set just before loading the field,
        // so they must be current whenever a field loader calls this.
        deferred_.push_back({owner_, path, file_, lineOf(at), comp_, field_, std::move(set)});
    }
    SoundRef sound(const YAML::Node& at, const std::string& name) override {
        SoundRef s = l_.lib_.assets().sound(name);
        if (!s) fail(at, "unknown sound '" + name + "'");
        return s;
    }
    SpriteRef sprite(const YAML::Node& at, const std::string& name) override {
        SpriteRef s = l_.lib_.assets().sprite(name);
        if (!s) fail(at, "unknown sprite '" + name + "'");
        l_.spritesNamed_.insert(s.id);
        return s;
    }

    // Layers of a template file, furthest base first. `below` holds the templates that extend
    // this one, so a cycle is named at the `extends` that closes it.
    void templateChain(const std::string& logical, std::vector<Layer>& out,
                       std::vector<std::string> below = {}) {
        // Recursion into the base comes before this file is added. If boss extends orc and orc
        // extends unit, out receives unit, orc, boss, and boss has the last word.
        const ContentFile& f = l_.lib_.file(logical);
        if (!f.root.IsMap()) failAt(&f, 1, "a template file holds one object (a map)");
        below.push_back(logical);
        if (auto ext = f.root["extends"]) {
            // fail reports against file_, so it points at this file while its extends is checked
            // and is put back before going on to the base.
            const ContentFile* saved = file_;
            file_ = &f;
            if (!ext.IsScalar()) fail(ext, "extends takes a template name");
            std::string base = ext.Scalar();
            if (!l_.lib_.exists(base)) fail(ext, "unknown template '" + base + "'");
            if (base == logical) fail(ext, "template '" + logical + "' extends itself");
            if (std::find(below.begin(), below.end(), base) != below.end()) {
                std::string cycle;
                // Starts at the first appearance of base, leaving out templates that merely lead
                // into the circle. With c, a, b below and b extending a, the text reads 'a'
                // extends 'b' extends 'a'.
                for (auto it = std::find(below.begin(), below.end(), base); it != below.end(); ++it)
                    cycle += "'" + *it + "' extends ";
                fail(ext, "templates extend each other in a circle: " + cycle + "'" + base + "'");
            }
            file_ = saved;
            templateChain(base, out, std::move(below));
        }
        out.push_back({f.root, &f});
    }

    void chainFor(const YAML::Node& node, const ContentFile* file, std::vector<Layer>& out) {
        if (auto t = node["template"]) {
            file_ = file;
            if (!t.IsScalar()) fail(t, "template takes a template name");
            if (!l_.lib_.exists(t.Scalar())) fail(t, "unknown template '" + t.Scalar() + "'");
            templateChain(t.Scalar(), out);
        }
        // The using node goes last so its own keys override the template's. Without a template it
        // is the only layer.
        out.push_back({node, file});
    }

    Object& build(const std::vector<Layer>& chain, Object* parent) {
        // The name is settled before the object exists, because create needs it: the last layer
        // that gives one wins, and "Object" stands when none does.
        std::string name = "Object";
        for (auto& layer : chain)
            if (auto n = layer.node["name"]) name = n.Scalar();
        Object& o = l_.world_.create(name, parent);
        for (auto& layer : chain) apply(o, layer);
        return o;
    }

    void apply(Object& o, const Layer& layer) {
        file_ = layer.file;
        const YAML::Node& n = layer.node;
        if (!n.IsMap()) fail(n, "an object is a map of name, components, children...");
        for (auto it = n.begin(); it != n.end(); ++it) {
            // Set again for each key, since building children from templates in an earlier key
            // leaves file_ on another file, and errors would then name the wrong one.
            file_ = layer.file;
            const std::string key = it->first.Scalar();
            const YAML::Node v = it->second;  // by value: the iterator hands out a temporary
            // Already dealt with while the chain was gathered and the object named. They are
            // skipped here so they do not count as unknown keys.
            if (key == "name" || key == "template" || key == "extends") continue;
            if (key == "tag") {
                o.setTag(v.Scalar());
            } else if (key == "layer") {
                int l = 0;
                FieldTraits<int>::load(l, v, *this);
                if (l < 0 || l > 31) fail(v, "layer must be 0 to 31");
                o.setLayer(l);
            } else if (key == "active") {
                bool a = true;
                FieldTraits<bool>::load(a, v, *this);
                o.setActive(a);
            } else if (key == "position") {
                Vec3 p;
                FieldTraits<Vec3>::load(p, v, *this);
                o.setLocalPosition(p);
            } else if (key == "rotation") {
                Vec3 r(0);
                // A single number turns about z only: 90 gives (0, 0, 90).
                if (v.IsScalar()) FieldTraits<float>::load(r.z, v, *this);
                else FieldTraits<Vec3>::load(r, v, *this);
                o.setLocalEuler(r);
            } else if (key == "scale") {
                Vec3 s(1);
                if (v.IsScalar()) {
                    float k = 1;
                    FieldTraits<float>::load(k, v, *this);
                    s = {k, k, k};
                } else {
                    FieldTraits<Vec3>::load(s, v, *this);
                    // A pair scales x and y and leaves depth alone: [2, 3] gives (2, 3, 1), while
                    // a single 2 gives (2, 2, 2).
                    if (v.size() == 2) s.z = 1;
                }
                o.setLocalScale(s);
            } else if (key == "components") {
                applyComponents(o, v);
            } else if (key == "children") {
                if (!v.IsSequence()) fail(v, "children is a list of objects");
                for (const auto& c : v) applyChild(o, c, layer.file);
            } else {
                fail(it->first, "unknown object key '" + key + "'");
            }
        }
    }

    void applyComponents(Object& o, const YAML::Node& v) {
        if (!v.IsMap()) fail(v, "components is a map from component name to its fields");
        const TypeRegistry& types = l_.lib_.types();
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string tname = it->first.Scalar();
            const ComponentType* type = types.find(tname);
            if (!type) fail(it->first, "unknown component '" + tname + "'");
            Component* comp = nullptr;
            // A component the object already has from an earlier layer is reused, so a later layer
            // changes only the fields it names and the rest keep their values.
            for (auto& c : o.components())
                if (c->type() == type) comp = c.get();
            if (!comp) {
                if (!type->create) fail(it->first, "component '" + tname + "' cannot be created from content");
                comp = &o.addComponent(type->create(), type);
            }
            const YAML::Node fields = it->second;  // by value: the iterator hands out a temporary
            // A component name with nothing after it is enough to add the component with its
            // defaults.
            if (fields.IsNull()) continue;
            if (!fields.IsMap()) fail(fields, "fields of '" + tname + "' are a map");
            for (auto f = fields.begin(); f != fields.end(); ++f) {
                const std::string fname = f->first.Scalar();
                // Handled ahead of the type's own fields, so content can switch any component on
                // or off without the type declaring such a field.
                if (fname == "enabled") {
                    bool e = true;
                    FieldTraits<bool>::load(e, f->second, *this);
                    comp->setEnabled(e);
                    continue;
                }
                const FieldInfo* info = type->field(fname);
                if (!info) fail(f->first, "component '" + tname + "' has no field '" + fname + "'");
                // A field set again by a later layer drops what the earlier one deferred.
                std::erase_if(deferred_, [&](const Deferred& d) {
                    return d.comp == comp && d.field == info;
                });
                owner_ = &o;
                comp_ = comp;
                field_ = info;
                info->load(*comp, f->second, *this);
                // Cleared so that a reference queued outside a field load is not tied to this
                // field and dropped with it.
                comp_ = nullptr;
                field_ = nullptr;
            }
        }
    }

    void applyChild(Object& parent, const YAML::Node& node, const ContentFile* file) {
        file_ = file;
        if (!node.IsMap()) fail(node, "a child is an object (a map)");
        std::string name;
        if (auto n = node["name"]) name = n.Scalar();
        Object* existing = name.empty() ? nullptr : childNamed(parent, name);
        // A named child that exists and brings no template is patched in place. One that brings a
        // template replaces the old child, and an unnamed node always makes a new one.
        if (existing && !node["template"]) {
            apply(*existing, {node, file});
            return;
        }
        if (existing) l_.world_.destroy(existing);  // replaced wholesale by a new template
        std::vector<Layer> chain;
        chainFor(node, file, chain);
        // The same context builds the child, so its references join the same queue and may name
        // any object of the whole tree.
        build(chain, &parent);
    }

    // The last child of `parent` with this name. Children are only ever added while a build
    // runs (a replaced one is marked destroyed, not removed), so each parent's index takes in
    // the children added since it was last asked and gives what a scan of them all would.
    Object* childNamed(const Object& parent, const std::string& name) {
        ChildIndex& idx = children_[&parent];
        const auto& kids = parent.children();
        // If 3 children were seen and there are now 5, only the last two are added. A later child
        // of the same name overwrites the entry, so a replacement hides the destroyed one.
        for (; idx.seen < kids.size(); ++idx.seen) idx.byName[kids[idx.seen]->name()] = kids[idx.seen];
        auto it = idx.byName.find(name);
        return it == idx.byName.end() ? nullptr : it->second;
    }

    Object* resolvePath(Object* owner, const std::string& path) {
        if (path.empty()) return nullptr;
        // "@name" fetches the template, building it if needed, and throws when that fails instead
        // of returning null.
        if (path[0] == '@') return &l_.templateObject(path.substr(1));
        if (path[0] == '/') {
            std::string rest = path.substr(1);
            // Scene objects sit under the staging object until the build is over, so "/door" is
            // looked for there first and then in the world. Any other path starts at the owner.
            if (staging_)
                if (Object* o = staging_->find(rest)) return o;
            return l_.world_.find(rest);
        }
        return owner->find(path);
    }

    void resolve() {
        // Resolution may build further templates (with their own contexts).
        std::vector<Deferred> list;
        // Emptying the queue first keeps the loop's list apart from deferred_, so a set callback
        // that defers again cannot invalidate the iteration.
        list.swap(deferred_);
        for (auto& d : list) {
            Object* target = resolvePath(d.owner, d.path);
            if (!target) {
                failAt(d.file, d.line,
                       "'" + d.path + "' names no object (from '" + d.owner->name() + "'" +
                           (d.field ? ", field '" + d.field->name + "'" : std::string()) + ")");
            }
            file_ = d.file;
            d.set(*target);
        }
    }

private:
    ContentLoader& l_;
    Object* staging_;
    const ContentFile* file_ = nullptr;
    Object* owner_ = nullptr;
    const Component* comp_ = nullptr;
    const FieldInfo* field_ = nullptr;
    std::vector<Deferred> deferred_;
    struct ChildIndex {
        size_t seen = 0;
        std::unordered_map<std::string, Object*> byName;
    };
    std::unordered_map<const Object*, ChildIndex> children_;
};

ContentLoader::ContentLoader(World& world, ContentLibrary& lib) : world_(world), lib_(lib) {
    world_.setContext(this);
}

Object& ContentLoader::templateObject(const std::string& logical) {
    auto it = templates_.find(logical);
    if (it != templates_.end()) return *it->second;
    BuildContext ctx(*this, nullptr);
    std::vector<Layer> chain;
    ctx.templateChain(logical, chain);
    Object& o = ctx.build(chain, &world_.templateRoot());
    // If A refers to "@B" and B to "@A", resolving A builds B, whose "@A" then finds this entry
    // instead of building A again without end.
    templates_[logical] = &o;  // before resolving, so templates may point at each other
    ctx.resolve();
    return o;
}

Object& ContentLoader::spawn(const std::string& logical, const Vec3& pos, const Quat& rot,
                             Object* parent) {
    return world_.instantiate(templateObject(logical), pos, rot, parent);
}

void ContentLoader::loadScene(const std::string& logical) {
    const ContentFile& f = lib_.file(logical);
    if (f.root.IsNull()) throw ContentError(f.path.string(), 1, "the scene file is empty");
    // The file's shape and top-level keys are checked before any object is created, so a fault in
    // them leaves the world as it was.
    if (!f.root.IsMap() || !f.root["objects"] || !f.root["objects"].IsSequence())
        throw ContentError(f.path.string(), 1, "a scene has 'objects:', a list of objects");
    for (auto it = f.root.begin(); it != f.root.end(); ++it) {
        std::string key = it->first.Scalar();
        if (key != "objects" && key != "settings")
            throw ContentError(f.path.string(), lineOf(it->first), "unknown scene key '" + key + "'");
    }
    // Cleared first so that a scene without settings does not inherit those of the scene loaded
    // before it.
    sceneSettings_.reset();
    if (const YAML::Node st = f.root["settings"]) sceneSettings_.reset(st);
    // Build under an inactive staging object so no hook runs before every reference is set.
    Object& staging = world_.create("<loading>");
    staging.setActive(false);
    BuildContext ctx(*this, &staging);
    // Top-level objects are children of the staging object, so the child rules hold for them too:
    // a second one of the same name without a template patches the first.
    for (const auto& node : f.root["objects"]) ctx.applyChild(staging, node, &f);
    ctx.resolve();
    // Comes after resolve, because paths starting with "/" are searched for below the staging
    // object. Only then can the objects become roots and the staging object go.
    world_.makeRoots(staging);
    world_.destroy(&staging);
}

}  // namespace eng
