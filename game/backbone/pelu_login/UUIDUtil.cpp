/*
 * Keeps no state: GetUUID() has no identifier to give, and GetUUIDForAndroid() draws a number per
 * call.
 */
#include "backbone/pelu_login/UUIDUtil.h"

#include "engine/base/Values.h"
#include "utils/random_util.h"

const char* UUIDUtil::GetUUID() {
    return nullptr;
}

const char* UUIDUtil::GetUUIDForAndroid() {
    return engine::String::createWithFormat("%ud", static_cast<unsigned>(RandomUtil::Random()))->getCString();
}
