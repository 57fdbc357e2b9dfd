#pragma once

#include <string>

// The device record of a login request; the texts in the order the gateway
// lists them. A new record has every text empty.
struct peluRequestData {
    std::string du_id;
    std::string app_id;
    std::string platform;
    std::string push_token;
    std::string fb_id;
    std::string device_id;
    std::string os_ver;
    std::string device_info;
    std::string lang;
    std::string email;
    std::string bday;
    std::string gender;
    std::string name;
};
