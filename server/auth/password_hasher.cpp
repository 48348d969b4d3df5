#include "auth/password_hasher.h"

#include "auth/random_bytes.h"

#include <sodium.h>
#include <stdexcept>

PasswordHasher::Cost PasswordHasher::Cost::interactive() {
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordHasher::Cost PasswordHasher::Cost::minimal() {
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

PasswordHasher::PasswordHasher(Cost cost) : m_cost(cost), m_nobodyHash(hash(RandomBytes::base64Url(32))) {}

std::string PasswordHasher::hash(const std::string& password) const {
    char encoded[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(encoded, password.data(), password.size(), m_cost.operations, m_cost.memoryBytes) != 0) {
        throw std::runtime_error("password hashing ran out of memory");
    }
    return encoded;
}

bool PasswordHasher::verify(const std::string& encodedHash, const std::string& password) const {
    return crypto_pwhash_str_verify(encodedHash.c_str(), password.data(), password.size()) == 0;
}

void PasswordHasher::verifyNobody(const std::string& password) const {
    verify(m_nobodyHash, password);
}
