/*
 * Declares the engine's types by name, so that a header can use pointers and references to them
 * without including their definitions. Creating an object, calling a member, deriving from a type
 * or converting, say, a Sequence pointer to its base still needs the defining header.
 */
#pragma once
// The classes of the game engine's public headers, declared once for the headers
// that only name them.

namespace cocos2d {
// Sorted by name, whichever keyword is used. Each keyword should match the one in the type's
// definition, since some compilers warn when class and struct are mixed.
class ActionInstant;
class ActionInterval;
struct AffineTransform;
class Animate;
class Animation;
class AnimationFrame;
class Application;
struct BlendFunc;
class CallFunc;
class CallFuncN;
class ClippingNode;
struct Color3B;
struct Color4B;
struct Color4F;
class DelayTime;
class Director;
class EaseOut;
class EventDispatcher;
class EventListener;
class EventListenerTouchAllAtOnce;
class EventListenerTouchOneByOne;
class ExtraAction;
class FadeIn;
class FadeOut;
class FadeTo;
class FileUtils;
class FlipX;
class FlipY;
struct GLContextAttrs;
class GLView;
class GLViewImpl;
class Hide;
class Label;
class LabelAtlas;
class Layer;
class LayerColor;
class Menu;
class MenuItem;
class MenuItemImage;
class MenuItemLabel;
class MenuItemSprite;
class MoveBy;
class MoveTo;
class NodeOutline;
class NotificationCenter;
class ParticleBatchNode;
class ParticleSystem;
class ParticleSystemQuad;
class Place;
class ProgressTimer;
class RandomHelper;
struct Rect;
class Ref;
class RemoveSelf;
class Repeat;
class RepeatForever;
class RotateBy;
class RotateTo;
class ScaleBy;
class ScaleTo;
class Scene;
class Sequence;
class Show;
class SimpleAudioEngine;
struct Size;
class Spawn;
class Sprite;
class SpriteFrame;
class SpriteFrameCache;
class TextureCache;
class Touch;
class TransitionFade;
class TransitionScene;
class TransitionSlideInL;
class TransitionSlideInR;
class UserDefault;
struct Vec2;
}  // namespace cocos2d

namespace cocos2d::extension {
// A nested namespace: code in cocos2d reaches these names as extension::ScrollView and so on.
class ScrollView;
class ScrollViewDelegate;
class TableView;
class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;
}  // namespace cocos2d::extension

namespace cocos2d::ui {
class Button;
class EditBox;
class EditBoxDelegate;
class Scale9Sprite;
}  // namespace cocos2d::ui

namespace spine {
// A namespace of its own, outside cocos2d.
struct Bone;
class SkeletonAnimation;
struct TrackEntry;
}  // namespace spine
