// A file slotsim writes when a run is over (the --report page, the --plot charts), opened
// before the run: a path that cannot be written is refused at once, not after minutes of
// play, and a file already there keeps what it holds until the new contents replace it.
// A file the run created and never filled is removed when the run fails.
#pragma once

#include <string>

class SimOutputFile {
public:
    SimOutputFile() = default;
    SimOutputFile(const SimOutputFile&) = delete;
    SimOutputFile& operator=(const SimOutputFile&) = delete;
    ~SimOutputFile();

    /// Opens `path` for writing, creating it when it is not there, without emptying it.
    /// False with `error` set ("cannot write the report x.html: No such file or directory",
    /// `what` naming the file) when it cannot be.
    bool open(const std::string& path, const char* what, std::string& error);
    bool isOpen() const { return fd_ >= 0; }
    /// Replaces the contents with `text` and closes the file; false with `error` set.
    bool replaceWith(const std::string& text, std::string& error);

private:
    std::string failure(const char* doing) const;

    std::string path_;
    const char* what_ = "";
    int fd_ = -1;
    bool created_ = false; ///< the file was not there before open()
};
