# The loopback peers shared by the tests and the vorthane-peers program: fake platform and game
# servers, the HTTP patch server and the sample set-up built from the package. Included from
# app/ so the program builds with or without the tests.
add_library(vor_peers STATIC
    ${PROJECT_SOURCE_DIR}/peers/FakeGameServer.cpp
    ${PROJECT_SOURCE_DIR}/peers/SamplePeers.cpp)
target_compile_options(vor_peers PRIVATE ${VOR_WARNINGS})
target_link_libraries(vor_peers PUBLIC vor_net vor_core OpenSSL::Crypto PkgConfig::LIBZIP)
