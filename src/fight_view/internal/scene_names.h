#pragma once
// The texts of the arena files and of the stage's objects, shared by the arena reader, the stage,
// the tests and the data files in assets/data/arenas and assets/builtin/riposte/arenas.
#include <array>

namespace riposte::scene_names {

// Where arenas live: <data folder>arenas/<name>.xml.
inline constexpr const char* kArenaFolder = "arenas";
inline constexpr const char* kArenaSuffix = ".xml";

// Root and layer children.
inline constexpr const char* kRoot = "arena";
inline constexpr const char* kVariants = "variants";
inline constexpr char kVariantSeparator = '|';
inline constexpr const char* kBodyFactor = "bodyFactor";
inline constexpr const char* kWallMargin = "wallMargin";
inline constexpr const char* kFloor = "floor";
inline constexpr const char* kColor = "color";
inline constexpr const char* kWidth = "width";
inline constexpr const char* kHeight = "height";
inline constexpr const char* kValueA = "lines";
inline constexpr const char* kValueB = "depth";
inline constexpr const char* kValueC = "span";

inline constexpr const char* kZoom = "zoom";
inline constexpr const char* kFolder = "folder";
inline constexpr const char* kType = "type";
inline constexpr const char* kParallax = "parallax";
inline constexpr const char* kSheet = "sheet";

inline constexpr const char* kStart = "start";
inline constexpr const char* kX1 = "x1";
inline constexpr const char* kY1 = "y1";
inline constexpr const char* kX2 = "x2";
inline constexpr const char* kY2 = "y2";
inline constexpr const char* kParticles = "particles";
inline constexpr const char* kParticles2 = "particles2";
inline constexpr const char* kSprite = "sprite";
inline constexpr const char* kObject = "object";

inline constexpr const char* kName = "name";
inline constexpr const char* kX = "x";
inline constexpr const char* kY = "y";
inline constexpr const char* kDrawMode = "drawMode";
inline constexpr const char* kSharedMaterial = "sharedMaterial";

// Object elements.
inline constexpr const char* kSource = "source";
inline constexpr const char* kSourceShared = "shared";
inline constexpr const char* kTypeSprite = "sprite";
inline constexpr const char* kTypeAnimation = "animation";
inline constexpr const char* kPause = "pause";
inline constexpr const char* kSpeed = "speed";
inline constexpr const char* kFirst = "first";
inline constexpr const char* kLast = "last";
inline constexpr const char* kStartPercent = "start";
inline constexpr const char* kRestartOnCycle = "restartOnCycle";
inline constexpr const char* kRestartOnWrap = "restartOnWrap";
inline constexpr const char* kHideInPause = "hideInPause";

// Object children, by code 0..7.
inline constexpr const char* kObjectChildren[8] = {"moveX", "moveY", "fade",  "rotate",
                                                   "speed", "wrapX", "wrapY", "object"};
inline constexpr const char* kAngle = "angle";
inline constexpr const char* kTrackStart = "start";
inline constexpr const char* kKeyTime = "time";
inline constexpr const char* kKeyValue = "value";
inline constexpr const char* kKeyCurve = "curve";
inline constexpr const char* kWrapMin = "min";
inline constexpr const char* kWrapMax = "max";

// Sprite folders: a layer's folder attribute goes through kLayerFolderFormat ({} the value, the
// last character then dropped); without it the arena's own folder is used.
inline constexpr const char* kLayerFolderFormat = "arenas/{}/";
inline constexpr const char* kArenaFolderFormat = "arenas/{}";
inline constexpr const char* kObjectFolderPrefix = "arenas/";
inline constexpr const char* kSharedFolder = "arenas/shared";
inline constexpr const char* kAnimationSeparator = "/";
inline constexpr const char* kParticlePrefix = "particles/";
inline constexpr const char* kMissingParticlePrefix = "MissingParticles_";
// The particle effects the game ships; each is a prefab at kParticlePrefix + name.
inline constexpr std::array<const char*, 1> kShippedParticles = {"dust"};

// Scene objects.
inline constexpr const char* kLayerRoot = "SceneLayer";

// The stage's objects and sprites.
inline constexpr const char* kStageRootPrefix = "Stage_";
inline constexpr const char* kStageRootSuffix = "_Root";
inline constexpr const char* kFightViewRoot = "FightView";
inline constexpr const char* kCameraGoal = "CameraGoal";
inline constexpr const char* kCamera = "Camera";
inline constexpr const char* kMarker = "Marker";
inline constexpr const char* kMarkerFolder = "arenas/shared";
inline constexpr const char* kMarkerSprite = "marker";
inline constexpr const char* kMarkerSprite2 = "marker_2";
inline constexpr const char* kEffectHolder = "EffectHolder";
inline constexpr const char* kEffectObject = "HitEffect";
inline constexpr const char* kEffectPrefix = "effects/";
inline constexpr const char* kDebris = "Debris";
inline constexpr const char* kDebrisFolder = "arenas/shared";
inline constexpr const char* kDebrisSprite = "debris";
inline constexpr const char* kOverlay = "Overlay";
inline constexpr const char* kBanner = "StageBanner";
inline constexpr const char* kBannerInner = "StageBannerInner";
inline constexpr const char* kBannerFolder = "arenas/shared";
inline constexpr const char* kSideFolder = "arenas/shared/side/";
inline constexpr const char* kEffectHookText = "stage";

// The fighter display.
inline constexpr const char* kDisplayRoot = "FighterDisplay";
inline constexpr const char* kPairRoot = "FighterPair";
inline constexpr const char* kArenaViewRoot = "ArenaView";
inline constexpr const char* kBackEffects = "BackEffects";
inline constexpr const char* kFrontEffects = "FrontEffects";
// A spawned object without a name of its own.
inline constexpr const char* kSpawnedObject = "SpawnedObject";

}  // namespace riposte::scene_names
