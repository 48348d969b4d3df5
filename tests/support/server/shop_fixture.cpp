#include "server/shop_fixture.h"

ShopFixture::ShopFixture()
    : m_server(std::make_unique<TestServer>()), m_client(m_server->signedIn(kOwner)),
      m_workshop(shop().workshop("Taller Norte")), m_inventory(shop().inventory(m_workshop, "Almacén")) {}

void ShopFixture::signInAgain() {
    m_client.login(kOwner, TestServer::passwordOf(kOwner));
}
