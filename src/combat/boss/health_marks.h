#pragma once
// Health marks that fire once: fractions of the maximum health, highest first, each used at most
// once until reset. Two readings:
//   - due(): the mark whose band holds the health now, at or below its fraction and above the
//     next one. A hit past two marks leaves only the lower one due, so one ultimate comes, not
//     two, and the higher mark never fires (the ultimates at 2/3 and 1/3, Loki's 75/50/25 %).
//   - passed(): every mark the health has reached, in order (effect sets switched on at 50 and
//     30 %: a hit past both switches both).
// reset() makes every mark come again (a boss with several health bars, one set per bar).
#include <initializer_list>
#include <vector>

namespace game {

class HealthMarks {
public:
    HealthMarks() = default;
    HealthMarks(std::initializer_list<float> fractions) {
        for (float f : fractions) marks_.push_back({f, false});
    }

    // The mark due now, or -1.
    int due(float health, float maxHealth) const {
        for (size_t i = 0; i < marks_.size(); ++i) {
            bool below = health <= marks_[i].at * maxHealth;
            bool aboveNext = i + 1 == marks_.size() || health > marks_[i + 1].at * maxHealth;
            if (below && aboveNext) return marks_[i].used ? -1 : static_cast<int>(i);
        }
        return -1;
    }
    // Uses every mark `health` has reached that is not used yet, calling fire(i) for each, in
    // order.
    template <class Fire>
    void passed(float health, float maxHealth, Fire fire) {
        for (size_t i = 0; i < marks_.size(); ++i) {
            if (marks_[i].used || health > marks_[i].at * maxHealth) continue;
            marks_[i].used = true;
            fire(static_cast<int>(i));
        }
    }

    void use(int i) {
        if (i >= 0 && i < size()) marks_[static_cast<size_t>(i)].used = true;
    }
    bool used(int i) const { return i >= 0 && i < size() && marks_[static_cast<size_t>(i)].used; }
    void reset() {
        for (Mark& m : marks_) m.used = false;
    }
    void useAll() {
        for (Mark& m : marks_) m.used = true;
    }
    int size() const { return static_cast<int>(marks_.size()); }

private:
    struct Mark {
        float at;
        bool used;
    };
    std::vector<Mark> marks_;
};

}  // namespace game
