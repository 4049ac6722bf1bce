#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace adatta::test {

struct CliRun {
    int status = -1;
    std::string out;
};

// Runs a shell command and collects what it writes to stdout, with its exit status.
inline CliRun RunCommand(const std::string& command) {
    CliRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        run.out.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Runs adatta-cli through the shell, each argument quoted as it is, and collects stdout; or, with
// `errors`, standard error alone.
inline CliRun RunCli(const std::vector<std::string>& arguments, bool errors = false) {
    std::string command = "'" ADATTA_CLI_PATH "'";
    for (const std::string& argument : arguments) {
        command += " '";
        for (const char c : argument) {
            command += c == '\'' ? std::string("'\\''") : std::string(1, c);
        }
        command += "'";
    }
    command += errors ? " 2>&1 >/dev/null" : " 2>/dev/null";
    return RunCommand(command);
}

}  // namespace adatta::test
