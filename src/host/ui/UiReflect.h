/*
 * Teaches the content reader the UI module's types through template specializations. EnumNames
 * tables pair each listed enum value with its spelling in files, and FieldCodec specializations
 * parse sprites, animation keys, controllers and events. Events also have FieldWrite and
 * FieldCopy, and all three handle only the wired calls, passing them to the vector version of the
 * same template. A specialization has to be visible before the template is first used with that
 * type, so a source that reflects such a field needs this header first.
 */
#pragma once

// How the UI module's types read from content files: enum value names, sprites, animator
// controllers and event calls. Included by the sources that define the components' reflect().

#include <array>
#include <utility>

#include "host/content/Reflect.h"
#include "host/ui/Animator.h"
#include "host/ui/AnimatorController.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasScaler.h"
#include "host/ui/Image.h"
#include "host/ui/Joystick.h"
#include "host/ui/Slider.h"
#include "host/ui/Sprite.h"
#include "host/ui/Text.h"
#include "host/ui/UiEvent.h"

namespace host {

// UiSystem tests this mode when drawing: WorldSpace canvases go behind the others and are drawn
// under their own transform.
template <>
struct EnumNames<Canvas::RenderMode> {
    // The array size is written by hand and has to follow the list. With too many entries the code
    // does not compile, but with too few the spare slots are filled with a zero enum value and a
    // null name.
    static constexpr std::array<std::pair<Canvas::RenderMode, const char*>, 2> values{
        {{Canvas::RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
         {Canvas::RenderMode::WorldSpace, "WorldSpace"}}};
};

template <>
struct EnumNames<CanvasScaler::ScaleMode> {
    // The outer braces belong to std::array and the inner ones to the plain array inside it. Both
    // are needed here because each element is itself a braced pair.
    static constexpr std::array<std::pair<CanvasScaler::ScaleMode, const char*>, 3> values{
        {{CanvasScaler::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
         {CanvasScaler::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"},
         {CanvasScaler::ScaleMode::ConstantPhysicalSize, "ConstantPhysicalSize"}}};
};

template <>
struct EnumNames<Image::Type> {
    // Static constexpr members are implicitly inline, so this table can sit in a header that
    // several sources include without a duplicate definition.
    static constexpr std::array<std::pair<Image::Type, const char*>, 3> values{
        {{Image::Type::Simple, "Simple"}, {Image::Type::Sliced, "Sliced"}, {Image::Type::Filled, "Filled"}}};
};

template <>
struct EnumNames<ImageFill::Method> {
    static constexpr std::array<std::pair<ImageFill::Method, const char*>, 3> values{
        {{ImageFill::Method::Horizontal, "Horizontal"},
         {ImageFill::Method::Vertical, "Vertical"},
         {ImageFill::Method::Radial360, "Radial360"}}};
};

template <>
struct EnumNames<ImageFill::Origin> {
    // Each pair carries its own enum value, so the order of the list need not match the order in
    // which the enum declares them.
    static constexpr std::array<std::pair<ImageFill::Origin, const char*>, 4> values{
        {{ImageFill::Origin::Bottom, "Bottom"},
         {ImageFill::Origin::Right, "Right"},
         {ImageFill::Origin::Top, "Top"},
         {ImageFill::Origin::Left, "Left"}}};
};

template <>
struct EnumNames<Text::Alignment> {
    using A = Text::Alignment;
    // Each name joins a row (Upper, Middle, Lower) to a column (Left, Center, Right), which gives
    // 3 x 3 = 9 entries.
    static constexpr std::array<std::pair<A, const char*>, 9> values{{{A::UpperLeft, "UpperLeft"},
                                                                      {A::UpperCenter, "UpperCenter"},
                                                                      {A::UpperRight, "UpperRight"},
                                                                      {A::MiddleLeft, "MiddleLeft"},
                                                                      {A::MiddleCenter, "MiddleCenter"},
                                                                      {A::MiddleRight, "MiddleRight"},
                                                                      {A::LowerLeft, "LowerLeft"},
                                                                      {A::LowerCenter, "LowerCenter"},
                                                                      {A::LowerRight, "LowerRight"}}};
};

template <>
struct EnumNames<Text::FontStyle> {
    static constexpr std::array<std::pair<Text::FontStyle, const char*>, 2> values{
        {{Text::FontStyle::Normal, "Normal"}, {Text::FontStyle::Bold, "Bold"}}};
};

template <>
struct EnumNames<Slider::Direction> {
    using D = Slider::Direction;
    // Two names for each axis, one per way along it; UiBuilder's slider is described as running
    // left to right.
    static constexpr std::array<std::pair<D, const char*>, 4> values{{{D::LeftToRight, "LeftToRight"},
                                                                      {D::RightToLeft, "RightToLeft"},
                                                                      {D::BottomToTop, "BottomToTop"},
                                                                      {D::TopToBottom, "TopToBottom"}}};
};

template <>
struct EnumNames<Joystick::AxisOptions> {
    using O = Joystick::AxisOptions;
    static constexpr std::array<std::pair<O, const char*>, 3> values{
        {{O::Both, "Both"}, {O::Horizontal, "Horizontal"}, {O::Vertical, "Vertical"}}};
};

template <>
struct EnumNames<Animator::UpdateMode> {
    // UiSystem::OnAfterUpdate advances an UnscaledTime animator by the clock's unscaledDeltaTime
    // and a Normal one by deltaTime.
    static constexpr std::array<std::pair<Animator::UpdateMode, const char*>, 2> values{
        {{Animator::UpdateMode::Normal, "Normal"}, {Animator::UpdateMode::UnscaledTime, "UnscaledTime"}}};
};

template <>
struct EnumNames<AnimatedProperty> {
    using P = AnimatedProperty;
    // Eight names end in an axis letter and four do not. "Scale" is a value of its own beside
    // ScaleX, ScaleY and ScaleZ, so a file has to say which of them a curve drives.
    static constexpr std::array<std::pair<P, const char*>, 12> values{{{P::AnchoredPositionX, "AnchoredPositionX"},
                                                                       {P::AnchoredPositionY, "AnchoredPositionY"},
                                                                       {P::LocalPositionX, "LocalPositionX"},
                                                                       {P::LocalPositionY, "LocalPositionY"},
                                                                       {P::LocalPositionZ, "LocalPositionZ"},
                                                                       {P::ScaleX, "ScaleX"},
                                                                       {P::ScaleY, "ScaleY"},
                                                                       {P::ScaleZ, "ScaleZ"},
                                                                       {P::Scale, "Scale"},
                                                                       {P::ColorAlpha, "ColorAlpha"},
                                                                       {P::FillAmount, "FillAmount"},
                                                                       {P::Active, "Active"}}};
};

// A sprite: null; a texture name ("white", or another ProceduralTextures name) or an image path
// under the content folder ("textures/ring.png"); or {"texture": ..., "uv": [x, y, w, h],
// "border": [left, top, right, bottom]}. Image files are read once per run.
template <>
struct FieldCodec<Sprite> {
    // The sprite is reset to its defaults first. A null or a string then sets the texture alone,
    // so uv and border stay at their defaults, while an object may give the three keys in any
    // order and fails on an unknown one.
    static void read(const nlohmann::json& j, Sprite& v, LoadContext& c);
};

// A key as [time, value] (s, property units).
template <>
struct FieldCodec<AnimationKey> {
    static void read(const nlohmann::json& j, AnimationKey& v, LoadContext& c) {
        // Two plain floats give readNumbers one array to fill; the text passed with it describes
        // the expected form. For example, [0.5, 2] becomes a key at 0.5 s with value 2.
        float pair[2] = {0.0f, 0.0f};
        detail::readNumbers(j, pair, 2, "a key [time, value]", c);
        v = {pair[0], pair[1]};
    }
};

// A controller written in place (an object of its fields) or the name of a file under
// content/animators ("popup" is animators/popup.json) holding one.
template <>
struct FieldCodec<AnimatorController> {
    // A string is looked up with ".json" added to it, and its file must hold the object form, as
    // the content is read straight into the fields. Only this route fills in an empty controller
    // name.
    static void read(const nlohmann::json& j, AnimatorController& v, LoadContext& c);
};

// An event's calls: [{"target": "id:Type", "method": "Name"}, ...]. Listeners added in code are
// not part of the file and are not copied with the object.
template <class... Args>
struct FieldCodec<UiEvent<Args...>> {
    // Touches only the calls, so listeners already added to v stay registered.
    static void read(const nlohmann::json& j, UiEvent<Args...>& v, LoadContext& c) {
        FieldCodec<std::vector<UiEventCall>>::read(j, v.calls, c);
    }
};

// Writes the same array that the codec above reads, so wired calls survive a write and a read.
// Code listeners are std::function objects with no JSON form and are left out.
template <class... Args>
struct FieldWrite<UiEvent<Args...>> {
    static nlohmann::json write(const UiEvent<Args...>& v) {
        return FieldWrite<std::vector<UiEventCall>>::write(v.calls);
    }
};

// Leaves the listeners of both events alone: the copy does not gain those of the source and keeps
// any it already had.
template <class... Args>
struct FieldCopy<UiEvent<Args...>> {
    static void copy(UiEvent<Args...>& to, const UiEvent<Args...>& from, CloneContext& context) {
        // The context goes along because each call holds a reference to a component, not just
        // plain data.
        FieldCopy<std::vector<UiEventCall>>::copy(to.calls, from.calls, context);
    }
};

}  // namespace host
