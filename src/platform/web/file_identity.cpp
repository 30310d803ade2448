#include "platform/file_identity.h"

// The page names no files: its save is the browser's storage.
std::optional<FileIdentity> fileIdentity(const std::filesystem::path&) { return std::nullopt; }

std::filesystem::path argumentPath(const std::string& name) { return name; }
