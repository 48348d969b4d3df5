#pragma once
// The key that signs access tokens: read from its file, or generated into a new file (mode 0600) when there is none.
// Several server processes share one key by pointing at the same file.

#include <QString>
#include <string>

class TokenSecret final {
public:
    // Throws std::runtime_error with a text for the operator when the file cannot be read or made.
    static std::string loadOrCreate(const QString& path);

private:
    static std::string read(const QString& path);
    static void create(const QString& path);
};
