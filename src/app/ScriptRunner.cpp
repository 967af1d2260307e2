/*
 * Feeds a script's actions into the game's event system and input just before each frame.
 * beforeFrame first runs the steps that earlier actions left for this frame, then hands the
 * actions now due to start, which picks the code for the verb. Click, text and drag need several
 * frames: they do their first part at once and queue the rest through later. Steps and actions
 * share steps_, next_ and problems_, so beforeFrame has to be called with rising frame numbers.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/GameWorld.h"
#include "app/ScenePath.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/platform/Trace.h"
#include "host/render/RenderSystem.h"
#include "host/ui/Canvas.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Input.h"
#include "host/ui/InputField.h"
#include "host/ui/KeyNames.h"
#include "host/ui/RectTransform.h"
#include "host/ui/UiSystem.h"

namespace {

using Verb = ScriptAction::Verb;

// Gives the verb as it is spelled in a script file, for log lines and trace events.
const char* verbName(Verb v) {
    switch (v) {
        case Verb::Click:
            return "click";
        case Verb::Press:
            return "press";
        case Verb::Move:
            return "move";
        case Verb::Release:
            return "release";
        case Verb::Drag:
            return "drag";
        case Verb::Key:
            return "key";
        case Verb::Text:
            return "text";
        case Verb::Shot:
            return "shot";
        case Verb::Quit:
            return "quit";
    }
    // The switch has no default, so a compiler can warn when a new verb is left out; only a value
    // outside the enum gets here.
    return "?";
}

// True when both are the same object or one is an ancestor of the other. A press that lands on a
// button's label therefore still counts as reaching the button.
bool related(const host::SceneObject& a, const host::SceneObject& b) {
    for (const host::SceneObject* o = &a; o; o = o->parentObject())
        if (o == &b) return true;
    for (const host::SceneObject* o = &b; o; o = o->parentObject())
        if (o == &a) return true;
    return false;
}

// Normalised coordinates to 0.0001 of the screen: finer than a pixel, short to read.
nlohmann::json json(host::Vec2 v) {
    // The arithmetic is done in double, because 0.3333 held as a float and widened for JSON would
    // print with a tail of stray digits.
    const auto round = [](float x) { return std::round(x * 1e4) / 1e4; };
    return {round(v.x), round(v.y)};
}

}  // namespace

ScriptRunner::ScriptRunner(Script script, GameWorld& game, bool window)
    : script_(std::move(script)), game_(game), window_(window) {}

bool ScriptRunner::due(const ScriptAction& a, long frame) const {
    // A frame number takes precedence over the time. The test is "at or past" because an action
    // can be held up by the one before it: "@5" written after "@9" starts before frame 9.
    if (a.frame) return *a.frame <= frame;
    constexpr double kSlack = 1e-6;  // s: summed float frame steps reach the time they aim at
    return a.time <= game_.world().clock().unscaledTime + kSlack;
}

bool ScriptRunner::beforeFrame(long frame) {
    std::vector<Step> now;
    // Due steps are moved out of steps_ before any runs, since a running step may call later, and
    // growing the vector would invalidate the iteration. The stable partition keeps steps of the
    // same frame in the order they were queued.
    const auto split =
        std::stable_partition(steps_.begin(), steps_.end(), [&](const Step& s) { return s.frame > frame; });
    std::move(split, steps_.end(), std::back_inserter(now));
    steps_.erase(split, steps_.end());
    for (Step& s : now) s.run(frame);
    const auto& actions = script_.actions();
    // Stops at the first action that is not due, even if a later one is. Queued steps have already
    // run by now, so a click's release from the last frame comes before a new click's press.
    while (next_ < actions.size() && due(actions[next_], frame)) {
        if (!start(actions[next_++], frame)) return false;
    }
    return true;
}

// Flips y, as scripts count from the top and the screen from the bottom: (0.25, 0.25) on 1920 x
// 1080 becomes (480, 810).
host::Vec2 ScriptRunner::toScreen(host::Vec2 n) const {
    const host::Vec2 size = game_.ui().ui.screenSize();
    return {n.x * size.x, (1.0f - n.y) * size.y};
}

// Records the failure without stopping the run: start still returns true after it, so the
// following actions are played.
void ScriptRunner::problem(const ScriptAction& a, const std::string& what) {
    const std::string text = fmt::format("script line {}: {}: {}", a.line, verbName(a.verb), what);
    host::log::warning("{}", text);
    host::trace::emit("script", {{"line", a.line}, {"verb", verbName(a.verb)}, {"error", what}});
    problems_.push_back(text);
}

bool ScriptRunner::start(const ScriptAction& a, long frame) {
    host::EventSystem& events = game_.ui().events;
    host::Input& input = game_.ui().input;
    nlohmann::json base{{"line", a.line}, {"verb", verbName(a.verb)}};
    if (a.finger >= 0) base["finger"] = a.finger;
    // "finger 3" becomes pointer 5, clear of the pointers used by plain presses and by clicks.
    const int pointer = a.finger >= 0 ? kFirstFinger + a.finger : kScriptPointer;
    // Works on a copy of the common fields; passing null adds nothing to them.
    const auto traced = [&](nlohmann::json extra) {
        nlohmann::json fields = base;
        if (extra.is_object()) fields.update(extra);
        host::trace::emit("script", std::move(fields));
    };
    switch (a.verb) {
        case Verb::Click:
            click(a, frame);
            break;
        case Verb::Text:
            text(a, frame);
            break;
        case Verb::Drag:
            drag(a, frame);
            break;
        case Verb::Press:
            events.pointerDown(pointer, toScreen(a.from));
            traced({{"at", json(a.from)}});
            break;
        case Verb::Move:
            events.pointerMove(pointer, toScreen(a.from));
            traced({{"at", json(a.from)}});
            break;
        case Verb::Release:
            if (!events.isPressed(pointer)) {
                problem(a, "the pointer is not pressed");
                break;
            }
            // A release has no coordinates of its own, so the pointer is lifted where it last was.
            events.pointerUp(pointer, events.pointerPosition(pointer));
            traced(nullptr);
            break;
        case Verb::Key:
            input.keyEvent(a.key, a.down);
            traced({{"key", host::keyName(a.key)}, {"down", a.down}});
            break;
        case Verb::Shot:
            if (window_) {
                game_.render().requestScreenshot(a.path);
                traced({{"file", a.path}});
            } else {
                // Without a window the shot is only traced as skipped; nothing is added to
                // problems_.
                traced({{"file", a.path}, {"skipped", "headless"}});
            }
            break;
        case Verb::Quit:
            traced(nullptr);
            return false;
    }
    return true;
}

// `A|B|C` names the first of the paths whose object is active (say, whichever result page a
// battle ended on); with none active, the first that exists, so the problem names it.
std::string ScriptRunner::chooseClickPath(const std::string& paths) const {
    std::string existing;
    // The last piece ends at the string's size, which puts begin one past it and ends the loop.
    // For "A|B" begin goes 0, 2, 4.
    for (std::size_t begin = 0; begin <= paths.size();) {
        const std::size_t end = std::min(paths.find('|', begin), paths.size());
        const std::string path = paths.substr(begin, end - begin);
        if (const host::SceneObject* object = findScenePath(game_.world(), path)) {
            if (object->activeInHierarchy()) return path;
            if (existing.empty()) existing = path;
        }
        begin = end + 1;
    }
    // When nothing exists, the whole string is returned, so click's error message shows every
    // alternative.
    return existing.empty() ? paths : existing;
}

void ScriptRunner::click(const ScriptAction& a, long frame) {
    const std::string path = chooseClickPath(a.path);
    host::SceneObject* object = findScenePath(game_.world(), path);
    if (!object) return problem(a, fmt::format("no object at {}", path));
    const auto* rect = object->getComponent<host::RectTransform>();
    if (!rect) return problem(a, fmt::format("{} is not a UI object (no RectTransform)", path));
    const host::Canvas* canvas = rect->canvas();
    // The centre below is used as screen pixels, which holds only for an overlay canvas.
    if (!canvas || canvas->renderMode != host::Canvas::RenderMode::ScreenSpaceOverlay)
        return problem(a, fmt::format("{} is not on a screen canvas", path));
    if (!object->activeInHierarchy()) return problem(a, fmt::format("{} is not active", path));

    host::EventSystem& events = game_.ui().events;
    const host::Vec2 centre = rect->canvasRect().center();  // screen px on a screen canvas
    // The press goes to whatever handles this point, not to the object itself. If something else
    // lies on top, the trace says "covered", but the click still happens and is not a problem.
    const host::SceneObject* target = events.handlerAt(centre);
    const host::Vec2 size = game_.ui().ui.screenSize();
    host::trace::emit("script", {{"line", a.line},
                                 {"verb", verbName(a.verb)},
                                 {"path", path},
                                 {"at", json({centre.x / size.x, 1.0f - centre.y / size.y})},
                                 {"target", target ? nlohmann::json(target->path()) : nlohmann::json(nullptr)},
                                 {"covered", !target || !related(*target, *object)}});
    events.pointerDown(kClickPointer, centre);
    // The centre is captured by value, so the release hits the same point even if the object has
    // moved or gone by then.
    later(frame + 1, [&events, centre](long) { events.pointerUp(kClickPointer, centre); });
}

// Spread over four frames. Started before frame 10, it presses there, releases and types before
// 11, pushes Enter before 12, and lets go of it and traces the field's text before 13.
void ScriptRunner::text(const ScriptAction& a, long frame) {
    host::SceneObject* object = findScenePath(game_.world(), a.path);
    if (!object) return problem(a, fmt::format("no object at {}", a.path));
    const host::Ref<host::InputField> field(object->getComponent<host::InputField>());
    if (!field) return problem(a, fmt::format("{} has no InputField", a.path));
    // click returns nothing, so a longer problems_ is the sign that it failed and nothing should
    // be typed.
    const std::size_t before = problems_.size();
    click(a, frame);  // a press focuses the field, if nothing covers it
    if (problems_.size() != before) return;
    host::Input& input = game_.ui().input;
    // Text typed in the frame the focus comes is not the field's; Enter confirms a frame later.
    later(frame + 1, [&input, typed = a.text](long) { input.textEvent(typed); });
    later(frame + 2, [&input](long) { input.keyEvent(host::Key::Enter, true); });
    later(frame + 3, [this, &input, field, a](long) {
        input.keyEvent(host::Key::Enter, false);
        // Enter may have closed the page that held the field, so the reference is checked again
        // before its text is read.
        if (!field) return problem(a, fmt::format("{} is gone", a.path));
        host::trace::emit("script", {{"line", a.line}, {"verb", "text"}, {"path", a.path}, {"result", field->text()}});
    });
}

void ScriptRunner::drag(const ScriptAction& a, long frame) {
    game_.ui().events.pointerDown(kScriptPointer, toScreen(a.from));
    host::trace::emit(
        "script",
        {{"line", a.line}, {"verb", "drag"}, {"from", json(a.from)}, {"to", json(a.to)}, {"duration", a.duration}});
    // Progress is measured from the press in unscaled time, so the game's time scale does not
    // stretch the drag.
    const double start = game_.world().clock().unscaledTime;
    later(frame + 1, [=, this](long f) { dragStep(a.from, a.to, start, a.duration, f); });
}

// Places the pointer by elapsed time rather than by frame count, so the frame rate changes the
// number of moves but not the duration. From x 0.2 to 0.8 over 0.5 s, it is at 0.5 after 0.25 s.
void ScriptRunner::dragStep(host::Vec2 from, host::Vec2 to, double start, float duration, long frame) {
    host::EventSystem& events = game_.ui().events;
    const double elapsed = game_.world().clock().unscaledTime - start;
    const float t = std::clamp(static_cast<float>(elapsed / duration), 0.0f, 1.0f);
    const host::Vec2 at = toScreen(glm::mix(from, to, t));
    events.pointerMove(kScriptPointer, at);
    // The clamp makes the final move land exactly on the end point even when the frame overshoots,
    // and the release follows there. Until then each step queues the next one.
    if (t >= 1.0f) {
        events.pointerUp(kScriptPointer, at);
        return;
    }
    later(frame + 1, [=, this](long f) { dragStep(from, to, start, duration, f); });
}
