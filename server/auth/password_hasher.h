#pragma once
// Password hashes with argon2id (libsodium's encoded form, which carries its own cost), and a verification that
// costs the same when there is no user to check against.

#include <cstddef>
#include <string>

class PasswordHasher final {
public:
    struct Cost {
        unsigned long long operations;
        std::size_t memoryBytes;

        static Cost interactive();
        // Only for tests, where hundreds of logins must stay quick.
        static Cost minimal();
    };

    explicit PasswordHasher(Cost cost);

    std::string hash(const std::string& password) const;
    bool verify(const std::string& encodedHash, const std::string& password) const;
    // Does the work of a verification and fails, so that an unknown e-mail answers as slowly as a wrong password.
    void verifyNobody(const std::string& password) const;

private:
    Cost m_cost;
    std::string m_nobodyHash;
};
