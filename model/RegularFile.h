// Opening a file for reading without waiting: a plain open of a named pipe
// or a device blocks until a writer comes, so only a regular file is opened.
#pragma once

#include <cstdint>
#include <string>

// The open descriptor (the caller closes it) and the file's size, or -1 with
// the reason, which says what is wrong: "it does not exist", "it is a
// folder, not a file", "it is a named pipe, not a file" (a device, a
// socket), "it may not be read (...)" or the system's words.
int OpenRegularFile(const std::string& path, std::string& reason, uint64_t* size = nullptr);

// The whole file; false with the reason when it cannot be opened or read.
bool ReadRegularFile(const std::string& path, std::string& bytes, std::string& reason);
