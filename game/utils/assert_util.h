#pragma once

// The game's failed-check report: "%s function:%s line:%d" with the source
// path, the function and the line, shown in a message box titled
// "Assert error"; execution goes on.
void ReportFailedCheck(const char* source_path, const char* function, int line);

// Reports with the calling function and line.
#define PM_FAILED_CHECK(source_path) ReportFailedCheck((source_path), __func__, __LINE__)

// Reports when cond is false; evaluates to cond.
#define PM_CHECK(cond, source_path) ((cond) ? true : (PM_FAILED_CHECK(source_path), false))
