/*
 * Asks for a store review through the two-button dialog, with itself as the target. The yes button
 * tries to open the store page and the no button puts it off; both answers can end in the same
 * analytics event, told apart by a number.
 */
#include "views/popup/center_popup/review_popup_layer.h"

#include "controller/data_controller.h"
#include "controller/network_controller.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "engine/platform/Platform.h"
#include "utils/analytics/analytics_bridge.h"
#include "views/popup/center_popup/localized_text.h"

bool ReviewPopupLayer::Init() {
    CenterPopAType::Init(this, center_popup::LocalizedText("review_desc"),
                         engine::objectHandler(&ReviewPopupLayer::OnOk),
                         engine::objectHandler(&ReviewPopupLayer::OnLater));
    // Must follow the base Init, which makes the buttons being relabelled. The order differs too:
    // Init takes the yes member first, this takes the no caption first.
    MakeButtonLabels(center_popup::LocalizedText("review_later"), center_popup::LocalizedText("review_ok"));
    set_controlled_by_back(true);
    return true;
}

void ReviewPopupLayer::OnOk(engine::Ref*) {
    // Only a store page that really opened counts as a review; otherwise
    // the request comes again another time and nothing is logged.
    if (!NetworkController::SharedController()->ReviewApp()) {
        engine::log("review: the store page could not be opened");
        return;
    }
    DataController::SharedController()->SetCompleteReview();
    LogWriteReview(true);
}

void ReviewPopupLayer::OnLater(engine::Ref*) {
    LogWriteReview(false);
}

void ReviewPopupLayer::LogWriteReview(bool accepted) {
    engine::Dictionary* parameters = engine::Dictionary::create();
    // Sent as a number, not a boolean: accepting gives 1, putting off gives 0.
    parameters->setObject(engine::Integer::create(accepted ? 1 : 0), "confirm");
    AnalyticsBridge::LogEventWithDictionary("write_review", parameters);
}
