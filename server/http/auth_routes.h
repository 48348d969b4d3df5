#pragma once
// The "/auth" endpoints: login, refresh, logout and me.

#include <httplib.h>

class AuthService;
class Endpoints;

class AuthRoutes final {
public:
    static void install(httplib::Server& http, const Endpoints& endpoints, AuthService& auth);
};
