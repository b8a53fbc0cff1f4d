// Shared set-up of the fuzz targets: a private scratch folder per process, the
// program-wide state a reader expects (an in-memory settings store, quiet dialogs,
// the private temporary folder, this program as the current tool), and the checks
// a target makes after a read. A failed check prints what broke and aborts, which
// libFuzzer reports as a crash and keeps the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Fuzz_support {

// Sets up the program-wide state once; later calls do nothing.
void Initialise();
// The process's scratch folder (ends with '/'), removed at exit.
const std::string& Scratch();
// Writes the bytes to Scratch() + name and returns the path.
std::string WriteScratchFile(const std::string& name, const uint8_t* data, size_t size);
void WriteScratchFile(const std::string& path, const std::vector<uint8_t>& bytes);
// Prints the message and aborts.
[[noreturn]] void Failed(const char* target, const std::string& what);
// The bytes of a file, for comparing what two saves wrote.
std::vector<uint8_t> FileBytes(const std::string& path);

}  // namespace Fuzz_support

// Aborts with the message unless the condition holds.
#define FUZZ_CHECK(cond, what)                                                           \
    do {                                                                                 \
        if (!(cond)) Fuzz_support::Failed(__FILE__, std::string(what) + " (" #cond ")"); \
    } while (0)
