#pragma once
// The zip archives of the contacts backup: deflate at the library's default
// level, no password. Extraction writes only entries whose names are plain
// file names, so an archive from outside cannot write beside its folder.
#include <string>
#include <vector>

class NDZipArchive {
public:
    struct Entry {
        std::string name;  // the name inside the archive
        std::string path;  // the file whose bytes it takes
    };
    // False when the archive cannot be made or an entry cannot be read.
    static bool create(const std::string& archive, const std::vector<Entry>& entries);
    // Extracts every entry into `folder`, replacing files of the same names.
    // False when the archive does not open or an entry cannot be read or written;
    // entries with other than plain names are skipped with a trace.
    static bool extract(const std::string& archive, const std::string& folder);
};
