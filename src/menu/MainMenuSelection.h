#pragma once

#include <array>
#include <vector>

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"

namespace host {
class AudioClip;
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace host
class BattlefieldCards;
class GarageTankParameters;
class GroupButton;

// The menu's selection pages: tabs, the garage (browse, padlock, buy or choose), the difficulty
// buttons that also fix the numbers of enemies and teammates, and the battlefield cards. Writes
// the choices to the settings store and the battle state; the menu controller starts the battle.
class MainMenuSelection final : public host::Behaviour {
public:
    std::vector<host::Ref<host::SceneObject>> selectionPages;  // by page id
    host::Ref<host::SceneObject> tankContents;  // parent of the garage models (from the tank catalogue when empty)
    std::vector<host::Ref<GroupButton>> selectionButtons;     // tab of each page; first child is its highlight
    host::Ref<host::SceneObject> BattleButton;                // shown when the browsed tank is bought
    host::Ref<host::SceneObject> BuyButton;                   // shown when not; first child holds the price label
    host::Ref<host::Text> textBuy;                            // found on start-up
    std::array<host::Ref<host::Image>, 3> difficultyButtons;  // only the chosen one is enabled
    std::array<host::Ref<host::Image>, 3> difficultyGreenImages;
    // The battlefield cards, indexed like the battlefield list (assets/Battlefields.json); made
    // by battlefieldCards on start-up unless the scene places them.
    std::vector<host::Ref<host::SceneObject>> worldSelectionPage;
    host::Ref<BattlefieldCards> battlefieldCards;
    host::Ref<host::Text> worldNameText;
    host::Ref<host::SceneObject> Lock;  // padlock over a tank not bought
    host::Ref<GarageTankParameters> currentTankParameters;
    host::Ref<host::SceneObject> currentTankModel;
    int currentTankButton = 0;          // index of the browsed model
    int tankCount = 0;                  // models, counted when browsing
    int currentActiveID = 0;            // open page
    host::Ref<host::SceneObject> page;  // what PageCloser toggles
    int currentWorldID = -1;            // chosen card; -1 = none yet
    host::Vec3 currentRectTransform{0.0f};
    host::Vec3 currentRectSizeDelta{0.0f};
    host::Vec3 lastRectSizeDelta{0.0f};
    host::Vec3 lastRectRectTransform{0.0f};
    // The garage's arrows (onNextButton with true and false).
    host::Ref<host::Button> nextTankButton;
    host::Ref<host::Button> previousTankButton;

    static constexpr float kPageCloseDelay = 0.3f;  // s before a hidden page is shown again
    static constexpr host::Color kAffordableColor{0.9f, 0.3f, 0.0f, 1.0f};
    static constexpr host::Color kUnaffordableColor{0.5f, 0.5f, 0.5f, 1.0f};

    void onActivatePage(int id);
    void onOnlyActivatePage(int id);
    void PageCloser(host::SceneObject* closing);
    void onSetDifficulty(int difficultyLevel);
    void onChangeWorld(int worldIndex);
    void onNextButton(bool revers);
    // The buy and battle buttons: choose the browsed tank if bought, else buy it if affordable.
    void onTankSelection();
    bool BuyedOrNote();
    void checkAnimationTime();
    void PlaySound(const host::Ref<host::AudioClip>& clip);
    // What choosing a difficulty sets, buttons aside: the stored level, the battle state's level
    // and the enemy and teammate counts (3, 4 or 5). The command line's --difficulty uses it too.
    static void applyDifficulty(int difficultyLevel);

    static void reflect(host::Reflector<MainMenuSelection>& r);
    const host::MethodTable& methods() const override;

    // Before the first frame: the garage models and cards when the scene has none, first page,
    // stored difficulty, Winter, the starter bought on a first run, the stored model shown (and
    // chosen when bought).
    void OnStart() override;

private:
    void GetParameters();
    void changePage(int id, bool closeCurrentPage);
    void changeDifficulty(int difficultyLevel);
    void CurrentTankInformation();
    void battleOrBuye();
    void bindButtons();
    void showModel(int index);
    // The shown model becomes the chosen tank when it is bought; else the choice stays.
    void chooseShownIfBought();
    // Buys the browsed model if affordable (sounds, money, event); false when it is not.
    bool buyBrowsed();
    int startWorld() const;
    void closePage() { PageCloser(page.get()); }
    host::SceneObject* model(int index) const;
    void playClick();
};
