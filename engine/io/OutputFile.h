#pragma once

#include <string>

// A file the program writes as it goes (a recording, an appended log). Only a
// regular file is opened, and opening never waits: a FIFO or a device in its
// place is refused with a reason rather than hanging the program or writing
// where nothing keeps it. Closing an open file without close() discards it.
class OutputFile {
public:
    enum class Mode { Replace, Append };

    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False, with the reason in `error`, when `path` is not (or cannot become)
    // a regular file open for writing.
    bool open(const std::string& path, Mode mode, std::string& error);
    bool isOpen() const { return fd_ >= 0; }
    // False with the reason; the file stays open for discard().
    bool write(const std::string& text, std::string& error);
    // False with the reason when the last bytes did not reach the file (a
    // replaced file is then deleted).
    bool close(std::string& error);
    // Closes and deletes a file this object created or replaced: a file
    // that failed part way is not left half written.
    void discard();

    // "" for a path that is missing or names a regular file, else why not
    // ("not a regular file (a FIFO)").
    static std::string whyNotRegular(const std::string& path);

private:
    int fd_ = -1;
    std::string path_;
};
