/*
 * Writes the log line for a member of the wrong JSON kind, with empty text for owner parts that
 * are null.
 */
#include "model/record_value_reader.h"

#include "engine/platform/Platform.h"

namespace record_value {

void LogWrongKind(const Owner& owner, const std::string& key, const char* expected) {
    engine::log("%s %s/%s: \"%s\" is not %s; read as missing", owner.file ? owner.file : "",
                owner.group ? owner.group : "", owner.name ? owner.name : "", key.c_str(), expected);
}

}  // namespace record_value
