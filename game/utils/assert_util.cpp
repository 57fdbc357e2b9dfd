/*
 * Formats one line of text from a failed check and sends it both to the log and to a message box.
 */
#include "utils/assert_util.h"

#include "engine/base/Values.h"
#include "engine/platform/Platform.h"

void ReportFailedCheck(const char* source_path, const char* function, int line) {
    // Null names become empty strings, since "%s" must not be given a null pointer.
    std::string text = engine::formatString("%s function:%s line:%d", source_path ? source_path : "",
                                            function ? function : "", line);
    engine::log("%s", text.c_str());
    engine::messageBox(text, "Assert error");
}
