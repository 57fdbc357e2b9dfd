/*
 * Holds what an episode refers to: where it starts, the article and the opening and closing parts
 * that belong to it, and its lists of content. UnMarshalling passes the loaded values to the
 * setters, and other code reads them through the getters. Single references are kept as text keys,
 * so code that needs the record behind one has to look it up.
 */
#pragma once

#include "engine/base/Array.h"
#include "model/static/abstract_static_data.h"

// One episode ("episodes").
class EpisodeStatic : public AbstractStaticData {
public:
    void UnMarshalling(engine::Dictionary* data) override;

    virtual int order() const { return order_; }
    virtual void set_order(int order) { order_ = order; }
    // Null until a list is set, so test it before use. The pointer is to the record's own array,
    // so changes made through it change the episode.
    virtual engine::Array* places() const { return places_.get(); }
    virtual void set_places(engine::Array* places) { places_ = places; }
    virtual engine::Array* puzzles() const { return puzzles_.get(); }
    virtual void set_puzzles(engine::Array* puzzles) { puzzles_ = puzzles; }
    virtual engine::Array* sounds() const { return sounds_.get(); }
    virtual void set_sounds(engine::Array* sounds) { sounds_ = sounds; }

    const char* first_mission() const { return first_mission_.get(); }
    void set_first_mission(const char* key) { first_mission_.set(key); }
    const char* first_place() const { return first_place_.get(); }
    void set_first_place(const char* key) { first_place_.set(key); }
    // ArticleStatic::GetUserEpisode compares this with an article's system key and skips the
    // episode when it is null.
    const char* article() const { return article_.get(); }
    void set_article(const char* key) { article_.set(key); }
    const char* prologue() const { return prologue_.get(); }
    void set_prologue(const char* key) { prologue_.set(key); }
    const char* epilogue() const { return epilogue_.get(); }
    void set_epilogue(const char* key) { epilogue_.set(key); }

    // Localized title: group "episode", key "<system key>_title".
    const char* GetHeadLine() const;
    // "<system key>_thumb.png", autoreleased.
    const char* GetPictureName() const;

private:
    int order_ = 0;
    OwnedText first_mission_;
    OwnedText first_place_;
    OwnedText article_;
    OwnedText prologue_;
    OwnedText epilogue_;
    engine::RefPtr<engine::Array> places_;
    engine::RefPtr<engine::Array> puzzles_;
    engine::RefPtr<engine::Array> sounds_;
};
