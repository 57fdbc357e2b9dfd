#pragma once

class OnOffControl;

// Told when an on/off switch changes its value.
class OnOffControlDelegate {
public:
    virtual ~OnOffControlDelegate() = default;
    virtual void OnOffControlChangedOption(OnOffControl* control, bool option) = 0;
};
