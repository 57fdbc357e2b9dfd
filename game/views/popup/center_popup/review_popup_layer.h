#pragma once

#include "views/popup/center_popup/center_pop_a_type.h"

// The store-review request of the end-of-episode newspaper: "review_ok"
// opens the store page and, once it really opened, records the review as
// done and logs it; "review_later" logs the refusal; the close button and
// the back key close it without a word.
class ReviewPopupLayer : public CenterPopAType {
public:
    // The "review_desc" text with the "review_later" and "review_ok"
    // captions, closable by the back key. True.
    bool Init();

    void OnOk(engine::Ref* sender);
    void OnLater(engine::Ref* sender);
    // The analytics event "write_review" with "confirm" 1 or 0.
    void LogWriteReview(bool accepted);
};
