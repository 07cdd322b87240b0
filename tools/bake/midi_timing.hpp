// Reads just enough of a Standard MIDI File to time a score: the tempo map, the time-signature
// map, where notes and tracks end. Used to find a tune's loop length from its bars.
#pragma once

#include <string>
#include <string_view>

namespace tools {

struct MidiTiming {
    double endSeconds = 0;       // latest end-of-track over all tracks
    double lastNoteSeconds = 0;  // latest note-on
    double barEndSeconds = 0;    // end of track rounded to the nearest bar line, never before
                                 // the bar holding the last note-on
    int bars = 0;                // whole bars up to barEndSeconds
};

// Parses `bytes` as an SMF (format 0 or 1, PPQ or SMPTE division). Returns false and sets
// `error` on malformed data.
bool analyseMidi(std::string_view bytes, MidiTiming& out, std::string& error);

}  // namespace tools
