/*
 * Sends each note line to one replaceable writer function, held in a file-wide pointer that is
 * never null: setting a null writer restores the stderr one.
 */
#include "vcl/Notes.h"

#include <cstdio>

namespace {

void WriteToStandardError(std::string_view line)
{
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

layer::NoteWriter currentWriter = WriteToStandardError;

}  // namespace

void layer::WriteNote(std::string_view line)
{
    currentWriter(line);
}

layer::NoteWriter layer::SetNoteWriter(NoteWriter writer)
{
    const NoteWriter previous = currentWriter;
    currentWriter = writer ? writer : WriteToStandardError;
    return previous;
}
