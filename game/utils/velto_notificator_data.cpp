/*
 * Copies the caller's texts into strings the banner owns, so the pointers passed in need only last
 * until the constructor returns.
 */
#include "utils/velto_notificator_data.h"

const char* const VeltoNotificatorData::kNoImage = "NONE";

VeltoNotificatorData::VeltoNotificatorData(const char* title, const char* message, const char* image,
                                           int value, bool animated)
    : title_(title ? title : ""),
      message_(message ? message : ""),
      image_(image ? image : kNoImage),
      value_(value),
      animated_(animated) {}
