/*
 * Wraps a null audio device and forwards nearly every call to it, so sources, buses and music keep
 * whatever state that device gives them. Loading a clip also files its path under the id returned,
 * and a later one-shot looks that id up and appends the path to a list. A test triggers events,
 * then reads the list directly or drains it as one string. Sounds started through a source's own
 * play, or as music, go to the inner device and leave no entry.
 */
#pragma once
// An audio device that plays nothing and writes down every one-shot by its clip's name, so a
// test can tell which clip an event chose.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/null_audio_device.h"

namespace game::test {

class SoundLog final : public eng::AudioDevice {
public:
    std::vector<std::string> played;

    bool hasOutput() const override { return false; }
    eng::ClipId loadClip(const std::string& path) override {
        eng::ClipId c = inner_.loadClip(path);
        // The id is filed without checking it; if the same id comes back again, the newer path
        // replaces the older.
        names_[c] = path;
        return c;
    }
    // The name stays filed, so a one-shot on an unloaded id still logs its path.
    void unloadClip(eng::ClipId c) override { inner_.unloadClip(c); }
    double clipSeconds(eng::ClipId c) const override { return inner_.clipSeconds(c); }
    eng::SourceId createSource() override { return inner_.createSource(); }
    void destroySource(eng::SourceId s) override { inner_.destroySource(s); }
    void setClip(eng::SourceId s, eng::ClipId c) override { inner_.setClip(s, c); }
    void setVolume(eng::SourceId s, float v) override { inner_.setVolume(s, v); }
    void setMute(eng::SourceId s, bool m) override { inner_.setMute(s, m); }
    void setPitch(eng::SourceId s, float p) override { inner_.setPitch(s, p); }
    void setLoop(eng::SourceId s, bool l) override { inner_.setLoop(s, l); }
    void setPlayOnEnable(eng::SourceId s, bool p) override { inner_.setPlayOnEnable(s, p); }
    void setBus(eng::SourceId s, eng::AudioBus b) override { inner_.setBus(s, b); }
    void setEnabled(eng::SourceId s, bool e) override { inner_.setEnabled(s, e); }
    void play(eng::SourceId s) override { inner_.play(s); }
    void stop(eng::SourceId s) override { inner_.stop(s); }
    void playOneShot(eng::SourceId, eng::ClipId c, float) override {
        auto it = names_.find(c);
        // An id that never came from loadClip here logs "?", so the one-shot still counts.
        played.push_back(it == names_.end() ? "?" : it->second);
    }
    bool isPlaying(eng::SourceId s) const override { return inner_.isPlaying(s); }
    bool playMusic(const std::string& p, float v) override { return inner_.playMusic(p, v); }
    void stopMusic() override { inner_.stopMusic(); }
    bool isMusicPlaying() const override { return inner_.isMusicPlaying(); }
    void setBusVolume(eng::AudioBus b, float v) override { inner_.setBusVolume(b, v); }
    float busVolume(eng::AudioBus b) const override { return inner_.busVolume(b); }
    void setListenerGain(float g) override { inner_.setListenerGain(g); }
    void setReverb(eng::ReverbPreset p) override { inner_.setReverb(p); }
    eng::ReverbPreset reverb() const override { return inner_.reverb(); }
    void update() override {}

    // What was played since the last call, joined by spaces.
    std::string take() {
        // Entries "a" then "b" give "a b"; with nothing played the result is empty.
        std::string s;
        for (auto& p : played) s += (s.empty() ? "" : " ") + p;
        // Clearing here makes the next call start fresh, and also empties the public list.
        played.clear();
        return s;
    }

private:
    eng::NullAudioDevice inner_;
    std::unordered_map<eng::ClipId, std::string> names_;
};

}  // namespace game::test
