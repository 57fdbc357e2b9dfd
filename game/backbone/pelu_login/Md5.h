#pragma once

#include <string>

// The MD5 digest (RFC 1321) the login gateway signs with.
class Md5 {
public:
    // 32 lower-case hexadecimal digits; empty when the digest cannot be made.
    static std::string HexDigest(const std::string& data);
};
