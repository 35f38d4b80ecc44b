#pragma once
// Build switches and the addresses the game talks to. Everything here is data
// (data/ProjectSettings.json); nothing is hard-coded.
#include <string>

namespace game {

struct ProjectSettings {
    bool DevBuild = false;                 // level choice and tutorial start of a development build
    bool ClearSaves = false;               // a stored snapshot is not applied
    bool SkipTutorial = false;
    bool Visitors = false;                 // development: the visitors' spawner sends visitors (no trucks bring any)
    int ReturnWindowOfflineTime = 0;       // not read
    std::string Host;                      // what the connectivity check requests
    int InternetCheckConnectionDelay = 0;  // not read
    std::string TermsLink;
    std::string PrivacyLink;
    std::string AppStoreLink;              // not read
    std::string GooglePlayLink;            // opened by the rate-us button

    template <class V>
    void Visit(V& v) {
        v("DevBuild", DevBuild);
        v("ClearSaves", ClearSaves);
        v("SkipTutorial", SkipTutorial);
        v("Visitors", Visitors);
        v("ReturnWindowOfflineTime", ReturnWindowOfflineTime);
        v("Host", Host);
        v("InternetCheckConnectionDelay", InternetCheckConnectionDelay);
        v("TermsLink", TermsLink);
        v("PrivacyLink", PrivacyLink);
        v("AppStoreLink", AppStoreLink);
        v("GooglePlayLink", GooglePlayLink);
    }
};

}  // namespace game
