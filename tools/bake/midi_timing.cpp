/*
 * Times a score in two stages. The first reads the header and then the track chunks through
 * bounds-checked Readers, storing tempo and bar length by absolute tick along with the latest end
 * and note-on ticks. The second turns ticks into seconds by integrating over the tempo map, and
 * walks bar lines from tick 0 to pick the one nearest the end. The maps are shared by the tracks,
 * so conversion has to wait until the last track is read: a tempo set in one track also times the
 * notes of another.
 */
#include "midi_timing.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace tools {
namespace {

// Big-endian cursor over a byte view it does not own. pos_ never passes the end, which keeps the
// subtraction in skip() from wrapping and substr() in take() from throwing.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool done() const { return pos_ >= bytes_.size(); }
    std::size_t pos() const { return pos_; }
    bool u8(std::uint32_t& v) {
        if (pos_ >= bytes_.size()) return false;
        v = static_cast<unsigned char>(bytes_[pos_++]);
        return true;
    }
    bool be(int count, std::uint32_t& v) {
        v = 0;
        for (int i = 0; i < count; ++i) {
            std::uint32_t b = 0;
            if (!u8(b)) return false;
            v = (v << 8) | b;
        }
        return true;
    }
    // Variable-length quantity: seven bits per byte, high bit set on all but the last. Bytes 0x81
    // 0x48 give (1 << 7) | 0x48 = 200. A fourth byte that still has the high bit set is an error,
    // so a value fits in 28 bits.
    bool vlq(std::uint32_t& v) {
        v = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint32_t b = 0;
            if (!u8(b)) return false;
            v = (v << 7) | (b & 0x7f);
            if ((b & 0x80) == 0) return true;
        }
        return false;
    }
    bool skip(std::size_t n) {
        if (bytes_.size() - pos_ < n) return false;
        pos_ += n;
        return true;
    }
    // Returns fewer than n bytes when the input runs short, so a caller that needs them all must
    // compare sizes.
    std::string_view take(std::size_t n) {
        const std::string_view out = bytes_.substr(pos_, n);
        pos_ += out.size();
        return out;
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// A meter in force from tick until the next entry's tick.
struct TimeSig {
    std::uint64_t tick;
    std::uint32_t barTicks;
};

}  // namespace

bool analyseMidi(std::string_view bytes, MidiTiming& out, std::string& error) {
    Reader file(bytes);
    std::uint32_t len = 0, format = 0, tracks = 0, division = 0;
    // The test on len comes before len - 6, which would otherwise wrap. A header longer than six
    // bytes is accepted and its extra bytes are skipped.
    if (file.take(4) != "MThd" || !file.be(4, len) || len < 6 || !file.be(2, format) ||
        !file.be(2, tracks) || !file.be(2, division) || !file.skip(len - 6)) {
        error = "not a MIDI file";
        return false;
    }
    (void)format;
    // With a zero division, the tick-to-seconds conversion would divide by zero.
    if (division == 0) {
        error = "MIDI division is zero";
        return false;
    }
    std::map<std::uint64_t, std::uint32_t> tempo;  // tick -> microseconds per quarter
    std::map<std::uint64_t, std::uint32_t> meter;  // tick -> ticks per bar
    std::uint64_t endTick = 0, lastNoteTick = 0;
    // The top bit selects SMPTE time, where ticks are fractions of a frame. ppq stays 0 then,
    // which also turns off the meter branch below.
    const bool smpte = (division & 0x8000) != 0;
    const std::uint32_t ppq = smpte ? 0 : division;

    for (std::uint32_t t = 0; t < tracks && !file.done(); ++t) {
        std::uint32_t chunkLen = 0;
        const std::string_view id = file.take(4);
        if (!file.be(4, chunkLen)) {
            error = "truncated MIDI chunk";
            return false;
        }
        if (id != "MTrk") {
            if (!file.skip(chunkLen)) break;
            // At t == 0 this wraps, and the loop's ++t brings it back to 0. The loop still ends,
            // because each pass consumes at least the eight bytes of a chunk header.
            --t;  // unknown chunks do not count as tracks
            continue;
        }
        // The track gets its own Reader, so file already stands at the next chunk wherever event
        // parsing stops. A chunk length beyond the file's end is cut to what is there.
        Reader track(file.take(chunkLen));
        std::uint64_t tick = 0;
        std::uint32_t status = 0;
        while (!track.done()) {
            std::uint32_t delta = 0, b = 0;
            if (!track.vlq(delta) || !track.u8(b)) {
                error = "truncated MIDI event";
                return false;
            }
            tick += delta;
            if (b == 0xff) {
                std::uint32_t type = 0, n = 0;
                if (!track.u8(type) || !track.vlq(n)) {
                    error = "truncated meta event";
                    return false;
                }
                const std::string_view data = track.take(n);
                if (data.size() != n) {
                    error = "truncated meta event";
                    return false;
                }
                auto at = [&](std::size_t i) {
                    return static_cast<std::uint32_t>(static_cast<unsigned char>(data[i]));
                };
                // Tempo is a 24-bit count of microseconds. For meter, 6/8 arrives as 6 and 3, so
                // at 480 ticks per quarter a bar is 6 * 480 * 4 / 8 = 1440 ticks. A later write at
                // the same tick replaces the earlier one.
                if (type == 0x51 && n == 3) {
                    tempo[tick] = (at(0) << 16) | (at(1) << 8) | at(2);
                } else if (type == 0x58 && n >= 2 && ppq != 0 && at(1) < 8) {
                    // numerator beats of 4/2^dd quarters each
                    meter[tick] = at(0) * ppq * 4 / (1u << at(1));
                } else if (type == 0x2f) {
                    endTick = std::max(endTick, tick);
                    break;
                }
                continue;
            }
            if (b == 0xf0 || b == 0xf7) {
                std::uint32_t n = 0;
                if (!track.vlq(n) || !track.skip(n)) {
                    error = "truncated sysex event";
                    return false;
                }
                continue;
            }
            std::uint32_t first = 0;
            if (b & 0x80) {
                status = b;
                if (!track.u8(first)) {
                    error = "truncated channel event";
                    return false;
                }
            } else {
                // A data byte in the status position reuses the previous channel status, so one
                // must have been seen in this track.
                if (status == 0) {
                    error = "running status without a status byte";
                    return false;
                }
                first = b;
            }
            const std::uint32_t kind = status & 0xf0;
            std::uint32_t second = 0;
            // Program change and channel pressure carry one data byte; reading a second would
            // swallow the next delta time.
            if (kind != 0xc0 && kind != 0xd0 && !track.u8(second)) {
                error = "truncated channel event";
                return false;
            }
            // A note-on with velocity 0 is a note-off by MIDI convention, so it does not move the
            // last note.
            if (kind == 0x90 && second > 0) lastNoteTick = std::max(lastNoteTick, tick);
            (void)first;
        }
        endTick = std::max(endTick, tick);
    }

    // Sums the stretches between tempo changes, starting at 500000 us per quarter. At 480 ticks
    // per quarter with a change to 1000000 at tick 960, tick 1920 is 1 s + 2 s = 3 s. For SMPTE
    // the high byte is a negated frame rate: 0xE728 gives 256 - 231 = 25 frames of 40 ticks, or
    // 1000 ticks a second.
    auto seconds = [&](std::uint64_t at) {
        if (smpte) {
            const auto fps = static_cast<double>(256 - (division >> 8));
            return static_cast<double>(at) / (fps * static_cast<double>(division & 0xff));
        }
        double s = 0;
        std::uint64_t from = 0;
        std::uint32_t us = 500000;
        for (const auto& [tick, value] : tempo) {
            if (tick >= at) break;
            s += static_cast<double>(tick - from) * us / (1e6 * ppq);
            from = tick;
            us = value;
        }
        return s + static_cast<double>(at - from) * us / (1e6 * ppq);
    };

    out.endSeconds = seconds(endTick);
    out.lastNoteSeconds = seconds(lastNoteTick);
    if (smpte) {
        out.barEndSeconds = out.endSeconds;
        out.bars = 0;
        return true;
    }
    // Walk bar lines through the meter map (4/4 until told otherwise); a meter change
    // mid-bar starts a new bar there, as a score would.
    std::vector<TimeSig> sigs;
    sigs.push_back({0, 4 * ppq});
    for (const auto& [tick, barTicks] : meter) {
        if (tick == 0)
            sigs.front().barTicks = barTicks;
        else
            sigs.push_back({tick, barTicks});
    }
    std::uint64_t bar = 0, below = 0;
    int count = 0;
    std::size_t sig = 0;
    // The second condition carries the walk past a note that sits exactly on a bar line, so its
    // bar is counted. It also gives an empty score one bar.
    while (bar < endTick || bar <= lastNoteTick) {
        below = bar;
        // At least one tick per step, or a meter with numerator 0 would loop forever.
        std::uint64_t next = bar + std::max<std::uint32_t>(sigs[sig].barTicks, 1);
        if (sig + 1 < sigs.size() && next > sigs[sig + 1].tick)
            next = sigs[++sig].tick;
        else if (sig + 1 < sigs.size() && next == sigs[sig + 1].tick)
            ++sig;
        bar = next;
        ++count;
    }
    // `bar` is the first line at or after the end; `below` the one before it.
    std::uint64_t chosen = bar;
    // Neither subtraction can wrap, since below <= endTick <= bar. With 1920-tick bars, an end at
    // 3900 and a last note at 3700, below is 3840 and bar is 5760: 60 < 1860, so 3840 wins and
    // count drops from 3 to 2. A tie keeps the later line.
    if (endTick - below < bar - endTick && below > lastNoteTick) {
        chosen = below;
        --count;
    }
    out.barEndSeconds = seconds(chosen);
    out.bars = count;
    return true;
}

}  // namespace tools
