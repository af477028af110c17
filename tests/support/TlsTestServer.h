/*
 * Serves canned https answers from one background thread, so a client under test can meet good,
 * bad, oversized, late and redirected replies without leaving the machine. The constructor makes
 * the key and certificate, writes the certificate out for the client to trust, opens the listener
 * and only then starts the thread. That thread takes connections one at a time: handshake, request
 * header, one answer chosen by path, close. The test's thread and the serving thread share the
 * stop flag and the request count, both atomic.
 */
#pragma once
// A small https server on 127.0.0.1 for the web-picture tests, with a certificate of its own made
// at start (trusted through caFile()). Routes: /good.png, /broken.png (not a picture),
// /wide.png (a picture wider than the caps), /huge.png (5 MB of body), /slow.png (answers after
// three seconds), /to-http (redirects to an http address).

#include "engine/render/Bitmap.h"
#include "engine/render/Png.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace furrow::testsupport {

// Neither copyable nor movable, because the running thread holds `this` and the destructor frees
// raw OpenSSL handles.
class TlsTestServer {
  public:
    // The folder must already exist; the certificate file written there is left for the folder's
    // owner to remove.
    explicit TlsTestServer(const std::filesystem::path& folder) {
        std::signal(SIGPIPE, SIG_IGN); // a client that hangs up must not end the test program
        key_ = EVP_RSA_gen(2048);
        cert_ = X509_new();
        // The field counts from zero, so 2 means X.509 version 3, the version that allows the
        // extensions added below.
        X509_set_version(cert_, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
        // Validity starts an hour in the past, so a small clock difference does not make the
        // certificate not yet valid.
        X509_gmtime_adj(X509_getm_notBefore(cert_), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert_), 24 * 3600);
        X509_set_pubkey(cert_, key_);
        X509_NAME* name = X509_get_subject_name(cert_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer equals subject and the certificate is signed with its own key, so this one file
        // is both server certificate and trust root.
        X509_set_issuer_name(cert_, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert_, cert_, nullptr, nullptr, 0);
        // Clients match an IP address against the subject alternative name, so the common name
        // alone would not do.
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                  std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            // Adds a copy, which is why the extension is freed straight after.
            X509_add_ext(cert_, ext, -1);
            X509_EXTENSION_free(ext);
        }
        // The signature covers all the fields set above, so any change to the certificate must
        // come before it.
        X509_sign(cert_, key_, EVP_sha256());
        caFile_ = folder / "test-ca.pem";
        FILE* f = std::fopen(caFile_.c_str(), "w");
        PEM_write_X509(f, cert_);
        std::fclose(f);

        ssl_ = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(ssl_, cert_);
        SSL_CTX_use_PrivateKey(ssl_, key_);

        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so servers can run side by side; getsockname
        // below reads back which one it was.
        addr.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, since serve() uses the listener and the TLS context at once.
        thread_ = std::thread([this] { serve(); });
    }
    ~TlsTestServer() {
        // Set before the listener is shut down, so the loop sees it once accept() wakes with an
        // error. The handles are freed only after the join, as the thread may still be answering
        // with them.
        stop_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
        SSL_CTX_free(ssl_);
        X509_free(cert_);
        EVP_PKEY_free(key_);
    }
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    std::string url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::string caFile() const { return caFile_.string(); }
    // Counts requests whose whole header arrived, whatever the path; a failed handshake adds
    // nothing.
    int requests() const { return requests_; }

    static Bitmap goodPicture() {
        Bitmap b(8, 8, {200, 40, 30, 255});
        // One corner differs from the rest, so a flipped picture does not equal the right one.
        b.at(0, 0) = {10, 220, 10, 255};
        return b;
    }

  private:
    void serve() {
        while (!stop_) {
            int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) {
                return;
            }
            SSL* s = SSL_new(ssl_);
            SSL_set_fd(s, fd);
            if (SSL_accept(s) == 1) {
                answer(s);
            }
            SSL_shutdown(s);
            SSL_free(s);
            ::close(fd);
        }
    }

    void answer(SSL* s) {
        std::string request;
        char buf[2048];
        // A header may arrive over several reads, so reading goes on until the blank line that
        // ends it.
        while (request.find("\r\n\r\n") == std::string::npos) {
            int n = SSL_read(s, buf, sizeof buf);
            if (n <= 0) {
                return;
            }
            request.append(buf, static_cast<std::size_t>(n));
        }
        ++requests_;
        // Assumes a GET: "GET /good.png HTTP/1.1" has its second space at 13, so 9 characters are
        // taken from position 4, giving "/good.png".
        std::string path = request.substr(4, request.find(' ', 4) - 4);
        std::string error;
        if (path == "/good.png") {
            send(s, "200 OK", encodePng(goodPicture(), error));
        } else if (path == "/broken.png") {
            std::string junk = "this is not a picture at all";
            send(s, "200 OK", {junk.begin(), junk.end()});
        } else if (path == "/wide.png") {
            send(s, "200 OK", encodePng(Bitmap(5000, 1, {1, 2, 3, 255}), error));
        } else if (path == "/huge.png") {
            std::vector<std::uint8_t> body(5u << 20, 7);
            send(s, "200 OK", body);
        } else if (path == "/slow.png") {
            // Waits 30 times 100 ms, in short steps so that the destructor need not sit out the
            // full three seconds.
            for (int i = 0; i < 30 && !stop_; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            send(s, "200 OK", encodePng(goodPicture(), error));
        } else if (path == "/to-http") {
            // The target uses this same port, which speaks only TLS, so a client that followed it
            // over plain http would get no picture.
            std::string head = "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:" + std::to_string(port_) +
                               "/good.png\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            SSL_write(s, head.data(), static_cast<int>(head.size()));
        } else {
            send(s, "404 Not Found", {});
        }
    }

    static void send(SSL* s, const std::string& status, const std::vector<std::uint8_t>& body) {
        std::string head = "HTTP/1.1 " + status +
                           "\r\nContent-Type: image/png\r\nContent-Length: " + std::to_string(body.size()) +
                           "\r\nConnection: close\r\n\r\n";
        SSL_write(s, head.data(), static_cast<int>(head.size()));
        // Writes at most 16384 bytes at a time, so the 5 MB body takes 320 writes and a client's
        // hang-up is noticed partway. An empty body skips the loop.
        for (std::size_t at = 0; at < body.size();) {
            int n = SSL_write(s, body.data() + at,
                              static_cast<int>(std::min<std::size_t>(body.size() - at, 16384)));
            if (n <= 0) {
                return; // the client hung up (a size limit)
            }
            at += static_cast<std::size_t>(n);
        }
    }

    EVP_PKEY* key_ = nullptr;
    X509* cert_ = nullptr;
    SSL_CTX* ssl_ = nullptr;
    std::filesystem::path caFile_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

} // namespace furrow::testsupport
