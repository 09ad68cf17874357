// Notes the layer leaves for whoever started the program: faults it reports before it exits and
// values it had to correct. They go to stderr as plain lines (no stream library: the program stays
// small), or to a writer a test puts in their place.
#pragma once

#include <string_view>

namespace layer {

using NoteWriter = void (*)(std::string_view line);

// Writes one line (without its newline) through the current writer.
void WriteNote(std::string_view line);

// Makes `writer` take the notes from now on and returns the one it replaces.
NoteWriter SetNoteWriter(NoteWriter writer);

}  // namespace layer
