#include <fstream>

#include <gtest/gtest.h>

#include <asio.hpp>
#include <poll.h>

#include "sandbox/xmpp/XmppStandIn.h"

namespace {

// Reads until the text holds `marker` or the server closes.
std::string readUntil(asio::ip::tcp::socket& socket, const std::string& marker) {
    std::string text;
    char data[4096];
    std::error_code ec;
    while (text.find(marker) == std::string::npos) {
        std::size_t n = socket.read_some(asio::buffer(data), ec);
        if (ec) break;
        text.append(data, n);
    }
    return text;
}

TEST(XmppStandIn, MalformedStanzaEndsTheStreamWithAnError) {
    struct Case {
        const char* what;
        const char* stanza;
        const char* condition;
    };
    const Case cases[] = {
        {"not well-formed", "<message to=room@muc.localhost/>", "not-well-formed"},
        {"before signing in", "<message to='a@localhost'><body>x</body></message>", "not-authorized"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sandbox::XmppStandIn::Options options;
        options.offerTls = false;
        sandbox::XmppStandIn server(options);
        server.start();
        // Any free port, as every stand-in's: below the range of outgoing connections.
        int low = 0, high = 0;
        std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> low >> high;
        EXPECT_GE(server.port(), 10000);
        EXPECT_LT(server.port(), low);
        asio::io_context io;
        asio::ip::tcp::socket socket(io);
        socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(server.port())});
        asio::write(socket, asio::buffer(std::string("<?xml version='1.0'?><stream:stream to='localhost' "
                                                     "xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/"
                                                     "streams' version='1.0'>")));
        readUntil(socket, "</stream:features>");
        asio::write(socket, asio::buffer(std::string(c.stanza)));
        std::string reply = readUntil(socket, "</stream:stream>");
        EXPECT_NE(reply.find(std::string("<stream:error><") + c.condition), std::string::npos) << reply;
        EXPECT_EQ(server.streamErrors(), 1u);
        server.stop();
    }
}

TEST(XmppStandIn, AStreamHeaderWithoutToOrOfAnotherVersionIsRefused) {
    struct Case {
        const char* what;
        const char* attributes;
        const char* condition;  // none: the features follow
    };
    const Case cases[] = {
        {"to and version 1.0", "to='localhost' version='1.0'", nullptr},
        {"double quotes", "to=\"localhost\" version=\"1.0\"", nullptr},
        {"no to", "version='1.0'", "host-unknown"},
        {"version 0.9", "to='localhost' version='0.9'", "unsupported-version"},
        {"version 2.0", "to='localhost' version='2.0'", "unsupported-version"},
        {"no version", "to='localhost'", "unsupported-version"},
    };
    sandbox::XmppStandIn::Options options;
    options.offerTls = false;
    sandbox::XmppStandIn server(options);
    server.start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        asio::io_context io;
        asio::ip::tcp::socket socket(io);
        socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(server.port())});
        asio::write(socket, asio::buffer("<?xml version='1.0'?><stream:stream " + std::string(c.attributes) +
                                         " xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams'>"));
        std::string reply = readUntil(socket, c.condition ? "</stream:stream>" : "</stream:features>");
        if (c.condition) {
            EXPECT_NE(reply.find(std::string("<stream:error><") + c.condition), std::string::npos) << reply;
            EXPECT_EQ(reply.find("<stream:features>"), std::string::npos) << reply;
        } else {
            EXPECT_NE(reply.find("<mechanisms"), std::string::npos) << reply;
        }
    }
    server.stop();
}

TEST(XmppStandIn, FaultsMeetEachNewConnection) {
    struct Case {
        sandbox::Fault fault;
        std::error_code end;    // how the first read ends
        std::string received;  // what it brings
    };
    const Case cases[] = {
        {sandbox::Fault::Drop, asio::error::eof, ""},
        {sandbox::Fault::Reset, asio::error::connection_reset, ""},
        {sandbox::Fault::Garbage, {}, "garbage"},
        {sandbox::Fault::Slow, asio::error::would_block, ""},
    };
    sandbox::XmppStandIn server;
    server.start();
    for (const auto& c : cases) {
        SCOPED_TRACE(sandbox::faultName(c.fault));
        server.setFault(c.fault);
        asio::io_context io;
        asio::ip::tcp::socket socket(io);
        socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(server.port())});
        // A slow server says nothing within the second the client waits here.
        pollfd p{socket.native_handle(), POLLIN, 0};
        const bool readable = ::poll(&p, 1, 1000) > 0;
        char data[256];
        std::error_code ec;
        std::size_t n = 0;
        if (readable) n = socket.read_some(asio::buffer(data), ec);
        else ec = asio::error::would_block;
        const std::string text(data, n);
        if (c.received.empty()) {
            EXPECT_EQ(ec, c.end) << ec.message();
            EXPECT_EQ(text, "");
        } else {
            EXPECT_NE(text.find(c.received), std::string::npos);
            EXPECT_EQ(text.find("<stream"), std::string::npos);
        }
    }
    EXPECT_THROW(server.setFault(sandbox::Fault::Error), std::invalid_argument);
    EXPECT_THROW(server.setFault(sandbox::Fault::Expired), std::invalid_argument);
    server.stop();
}

}  // namespace
