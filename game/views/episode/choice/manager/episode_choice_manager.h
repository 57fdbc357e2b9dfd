#pragma once

#include "engine/base/Array.h"
#include "engine/base/Ref.h"

class EpisodeChoiceScene;

// What the episode list does with the player's episodes: the list itself,
// sorted by episode order, and starting or continuing one of them into its
// place screen.
class EpisodeChoiceManager : public engine::Ref {
public:
    EpisodeChoiceManager();
    ~EpisodeChoiceManager() override;

    // Keeps the scene (not retained) and loads the list. True.
    bool InitWithScene(EpisodeChoiceScene* scene);
    void LoadEpisodeData();

    // A first start or a restart: the episode's progress goes, its first
    // mission starts and its first place opens.
    void StartNew(const char* episode_entity_id);
    // A finished episode shows its newspaper again and nothing else; one
    // that has not left its first mission starts anew; any other opens its
    // current place with the step to resume.
    void Continue(const char* episode_entity_id);
    // "empty"; nothing uses it.
    const char* GetLastEpisode() const { return "empty"; }

    // Of UserEpisode; retained.
    virtual engine::Array* episode_list() const { return episode_list_; }
    virtual void set_episode_list(engine::Array* list);

    EpisodeChoiceScene* scene() const { return scene_; }

private:
    engine::Array* episode_list_ = nullptr;
    EpisodeChoiceScene* scene_ = nullptr;
};
