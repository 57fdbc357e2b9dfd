#pragma once

#include <string>

// The game's writable folder and its file writers.
class PMFileUtil {
public:
    // The folder the host gives the game for its save file, ending with "/";
    // empty when the host has set none.
    static std::string WriteablePath();

    // Writes text to path (created or truncated). True only when the file
    // was opened, written, flushed and closed; a failure is logged.
    static bool WriteToPath(const char* path, const char* text);

    // Replaces the file at path with text so that a crash or power loss
    // leaves either the old or the new content: the text goes to a temporary
    // file in the same folder, which is flushed to disk and renamed over
    // path; then the folder is flushed so the rename lasts. Any failure is
    // logged, leaves the old file whole (unless only the folder flush failed,
    // after the rename) and answers false.
    static bool WriteToPathAtomically(const std::string& path, const std::string& text);
};
