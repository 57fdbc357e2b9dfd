#pragma once

#include "model/static/abstract_static_data.h"

class AbstractUserData;

// One newspaper article ("articles"); its title, text and picture are named
// after its key.
class ArticleStatic : public AbstractStaticData {
public:
    // Localized texts of group "article" under "<key>_title" and "<key>_desc".
    const char* GetTitle() const;
    const char* GetDesc() const;
    // "<key>_picture.png", autoreleased.
    const char* GetImageName() const;
    // The first "user_episodes" record, in the model's order, whose static
    // episode names this article; none when no episode does.
    AbstractUserData* GetUserEpisode() const;
};
