#include "io/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "io/Texts.h"

namespace adatta::io {

Result<std::string> ReadTextFile(const std::filesystem::path& path) {
    // A folder opens like a file here and then reads as empty.
    if (std::error_code error; std::filesystem::is_directory(path, error)) {
        return IoError{0, text::Fill("\"%1\" è una cartella, non un file.", {path.filename().string()})};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return IoError{0, text::Fill("Impossibile aprire il file \"%1\".", {path.filename().string()})};
    }
    std::ostringstream content;
    // An empty file gives an empty string, not an error: only badbit on the input stream counts as
    // a failed read.
    content << in.rdbuf();
    if (in.bad()) {
        return IoError{0, text::Fill("Impossibile leggere il file \"%1\".", {path.filename().string()})};
    }
    return content.str();
}

namespace {

// Writes all of text to fd; false with errno set when it cannot.
bool WriteAll(int fd, std::string_view text) {
    std::size_t written = 0;
    while (written < text.size()) {
        // write may take fewer bytes than asked, so each call starts where the previous one
        // stopped; an EINTR interruption retries the same slice.
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

Status SaveTextFile(const std::filesystem::path& path, std::string_view text) {
    const std::string name = path.filename().string();
    // The lambda holds name by reference; it is only called inside this function, while name still
    // lives.
    const auto failure = [&name](const std::string& why) {
        return IoError{
            0, text::Fill(R"(Impossibile salvare "%1" (%2). L'eventuale file precedente non è stato modificato.)",
                          {name, why})};
    };
    if (std::error_code error; std::filesystem::is_directory(path, error)) {
        return failure(std::string(text::Tr("è una cartella, non un file")));
    }
    // A device or a pipe (/dev/stdout, a FIFO) is written as it is: renaming a file over it would replace it.
    if (std::error_code error; std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error)) {
        // No O_CREAT or O_TRUNC: the existing device or pipe is opened as it stands and written
        // from its start.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0 || !WriteAll(fd, text)) {
            // errno is copied before close, which could change it.
            const std::string why = std::strerror(errno);
            if (fd >= 0) {
                ::close(fd);
            }
            return failure(why);
        }
        if (::close(fd) != 0) {
            return failure(std::strerror(errno));
        }
        return Done{};
    }
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) {
        // A bare file name has no parent path; "." keeps the temporary in the current folder, so
        // the rename stays on one filesystem, where POSIX rename can replace the target.
        folder = ".";
    }
    // For "design.json" in "dir" the pattern is "dir/.design.json.XXXXXX". mkstemp rewrites the
    // six X characters in place, so it needs the string's writable buffer.
    std::string pattern = (folder / ("." + name + ".XXXXXX")).string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        return failure(std::strerror(errno));
    }
    const std::filesystem::path temporary = pattern;
    if (!WriteAll(fd, text)) {
        const std::string why = std::strerror(errno);
        ::close(fd);
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return failure(why);
    }
    // A full disk may only show at flush or close.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const std::string why = std::strerror(errno);
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return failure(why);
    }
    // mkstemp makes the file private; a design file is an ordinary document.
    std::error_code error;
    // A failure here goes unreported: rename below reuses error and clears it when the rename
    // succeeds.
    std::filesystem::permissions(temporary,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                                 error);
    // Until this step the target is untouched; on POSIX the rename swaps the whole file in at
    // once.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return failure(error.message());
    }
    return Done{};
}

}  // namespace adatta::io
