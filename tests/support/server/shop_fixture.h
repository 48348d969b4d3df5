#pragma once
// The set-up most server tests start from: a test server, its owner signed in, and one workshop ("Taller Norte")
// with one inventory ("Almacén"); the owner signs in again with signInAgain() after the clock moved past the token.

#include "server/api_test_client.h"
#include "server/shop_builder.h"
#include "server/test_server.h"

#include <memory>
#include <string>

class ShopFixture final {
public:
    static constexpr const char* kOwner = "owner@workshop.test";

    ShopFixture();

    TestServer& server() { return *m_server; }
    ApiTestClient& client() { return m_client; }
    ShopBuilder shop() const { return ShopBuilder(m_client); }
    const std::string& workshop() const { return m_workshop; }
    const std::string& inventory() const { return m_inventory; }
    void signInAgain();

private:
    std::unique_ptr<TestServer> m_server;
    ApiTestClient m_client;
    std::string m_workshop;
    std::string m_inventory;
};
