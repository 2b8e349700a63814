// Opening a file for reading without waiting: a plain open of a named pipe
// or a device blocks until a writer comes, so only a regular file is opened.
#pragma once

#include <cstdint>
#include <string>

// The open descriptor (the caller closes it) and the file's size, or -1 with
// the reason: the system's, or "it is not a regular file".
int OpenRegularFile(const std::string& path, std::string& reason, uint64_t* size = nullptr);

// The whole file; false with the reason when it cannot be opened or read.
bool ReadRegularFile(const std::string& path, std::string& bytes, std::string& reason);
