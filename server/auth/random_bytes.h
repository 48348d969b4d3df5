#pragma once
// Random values from libsodium's generator and the one-way digest under which secrets are stored.

#include <cstddef>
#include <string>

class RandomBytes final {
public:
    // `count` random bytes as unpadded base64url text.
    static std::string base64Url(std::size_t count);
    // A hex BLAKE2b-256 digest: how refresh tokens are kept, so that the stored form cannot be replayed.
    static std::string digest(const std::string& secret);
};
