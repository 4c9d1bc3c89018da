// Package files: an ordered list of search folders, the full path of a file, whole-file
// reads. Every miss is counted; each missing name is logged once.
#pragma once

#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
    /// The process-wide instance.
    static FileUtils& instance();

    /// Replaces the search folders (searched in order; a relative name is tried in each).
    void setSearchPaths(std::vector<std::string> paths);
    /// Appends one search folder.
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& searchPaths() const { return paths_; }
    /// Changes whenever the search folders change, so callers can drop paths they cached.
    unsigned searchPathsGeneration() const { return generation_; }

    /// The full path of `name`, or "" (a counted miss) when no search folder has it.
    /// Absolute paths are checked as they stand.
    std::string fullPathForFilename(const std::string& name);
    /// True when the file exists; not a miss when it does not.
    bool isFileExist(const std::string& name) const;
    /// Reads the whole file into `out`; false (a counted miss) when it cannot be read.
    bool readFile(const std::string& name, std::string& out);

    /// Names looked up and not found since start or the last reset.
    int missCount() const { return misses_; }
    /// Every distinct missing name, in the order first missed.
    const std::vector<std::string>& missedNames() const { return missedNames_; }
    void resetMisses();

private:
    std::string locate(const std::string& name) const;
    void noteMiss(const std::string& name);

    std::vector<std::string> paths_;
    std::vector<std::string> missedNames_;
    int misses_ = 0;
    unsigned generation_ = 0;
};

} // namespace eng
