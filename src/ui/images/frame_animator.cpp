/*
 * Steps through a list of sprites over time and draws them on a child object through a SpriteView.
 * Init or LoadFrames must succeed first, since they store the frames and have Prepare build the
 * child and its view; until then Advance does nothing. Advance collects time and calls Step for
 * each full frame duration; Step draws the current frame, moves the index and counts passes. The
 * range first_..last_ bounds both stepping and drawing. Loading resets it to the whole sheet, so
 * SetRange belongs after a load.
 */
#include "ui/images/frame_animator.h"

#include <cmath>

#include "foundation/log.h"
#include "platform/engine/number_format.h"
#include "platform/engine/text_format.h"
#include "platform/engine/time.h"
#include "ui/images/sprite_cache.h"

namespace riposte {

bool FrameAnimator::Init(std::string_view sheetName, int32_t kind) {
  const ui::SpriteCache::Sprites* sheet = ui::SpriteCache::LoadAll(sheetName, kind != 0);
  // The sheet is copied, which leaves the cache's list intact. A sheet that was not found becomes
  // an empty list, and Init then returns false.
  return LoadFrames(sheet ? *sheet : std::vector<engine::Ref<engine::Sprite>>{}, kind);
}

bool FrameAnimator::LoadFrames(std::vector<engine::Ref<engine::Sprite>> frames, int32_t kind) {
  kind_ = kind;
  engine::Ref<engine::Transform> own = transform();
  // Null when the object has an ordinary transform.
  rectangle_ = dynamic_cast<engine::RectTransform*>(own.get());
  frames_ = std::move(frames);
  // A count of 0 or less means endless play and is stored as -1.
  if (repeat_count_ <= 0) repeat_count_ = -1;
  if (std::fabs(frame_duration_) < 1e-10f) frame_duration_ = kDefaultFrameDuration;
  // Returns before Prepare, so an empty sheet creates no child and leaves range and playing state
  // as they were.
  if (frames_.empty()) return false;
  return Prepare(kind);
}

bool FrameAnimator::Prepare(int32_t kind) {
  // The child and view are built once and reused by later loads. Kind 0 gets a RectTransform,
  // other kinds a SpriteRenderer; the child of kind 0 is named "frames0".
  if (!child_) {
    std::string name(kChildPrefix);
    name.append(engine::FormatInt(kind));
    child_ = kind == 0 ? engine::GameObject::CreateWith<engine::RectTransform>(name, transform())
                       : engine::GameObject::Create(name, transform());
    if (kind != 0) child_->AddComponent<engine::SpriteRenderer>();
    view_ = SpriteView::Create(child_, kind == 0);
  }
  current_ = 0;
  first_ = 0;
  last_ = static_cast<int32_t>(frames_.size()) - 1;
  frame_count_ = static_cast<int32_t>(frames_.size());
  playing_ = true;
  return true;
}

// Restarts at the first frame of the new range without drawing it or changing whether the animator
// plays. With 8 frames, a last of -1 becomes 7.
void FrameAnimator::SetRange(int32_t first, int32_t last) {
  const auto frames = static_cast<int32_t>(frames_.size());
  if (last < 0) last = frames - 1;
  if (!(first >= 0 && last >= first && last < frames)) {
    Log::Error(engine::Format("Frame animator: range {0}..{1} does not fit {2} frames", first, last,
                              frames));
  }
  first_ = first;
  last_ = last;
  elapsed_ = 0.0f;
  current_ = first;
  // Range 2..5 gives 4 frames. The unsigned arithmetic matters because a refused range is still
  // stored, and its extreme values could overflow a signed subtraction.
  frame_count_ = static_cast<int32_t>(static_cast<uint32_t>(last) - static_cast<uint32_t>(first) +
                                      1u);
}

void FrameAnimator::PlayForward() {
  direction_ = 1;
  current_ = first_;
  ShowFrame(current_);
  playing_ = true;
  elapsed_ = 0.0f;
}

void FrameAnimator::PlayBackward() {
  direction_ = -1;
  current_ = last_;
  ShowFrame(current_);
  playing_ = true;
  elapsed_ = 0.0f;
}

void FrameAnimator::Stop() { playing_ = false; }

void FrameAnimator::Advance(float seconds) {
  if (!playing_ || !view_) return;
  elapsed_ += seconds;
  // Stepping ends with the last pass: a long time step does not start showing frames again.
  while (playing_ && elapsed_ >= frame_duration_) {
    Step();
    // The remainder carries over to the next call: with a duration of 0.03, 0.07 seconds make two
    // steps and leave about 0.01.
    elapsed_ -= frame_duration_;
  }
}

void FrameAnimator::Update() {
  if (auto_update_) Advance(engine::Time::deltaTime());
}

// Draws before moving, so current_ afterwards names the next frame. Forwards over 0..2, the third
// step draws frame 2, moves to 3, wraps to 0 and ends the pass.
void FrameAnimator::Step() {
  ShowFrame(current_);
  current_ += direction_;
  if (first_ <= current_ && current_ <= last_) return;
  current_ = direction_ > 0 ? first_ : last_;
  if (repeat_count_ <= 0) return;
  // A limited run counts down to 0, and 0 reads as endless, so set the repeat count again before
  // another limited run.
  --repeat_count_;
  playing_ = repeat_count_ > 0;
  if (repeat_count_ == 0) {
    if (hide_on_complete_ && view_) view_->SetSprite(nullptr);
    // Raised after playing_ is cleared and the frame hidden, so handlers see the finished state.
    OnComplete.Invoke();
  }
}

void FrameAnimator::ShowFrame(int32_t index) {
  if (index < first_ || index > last_ || frames_.empty()) return;
  // A range stored after a logged error may reach past the sheet.
  if (index < 0 || index >= static_cast<int32_t>(frames_.size()) || !view_) return;
  const engine::Ref<engine::Sprite>& sprite = frames_[static_cast<size_t>(index)];
  view_->SetSprite(sprite);
  view_->SetImageType(SpriteImageType::Sliced);
  shown_ = index;
  // An empty sprite has no rectangle to size by, so the view keeps its size.
  if (!resize_to_frame_ || !sprite) return;
  float factor = 1.0f;
  if (kind_ == 0) {
    factor = ui::SpriteCache::PrimaryScale();
  } else if (kind_ == 1) {
    const float secondary = ui::SpriteCache::SecondaryScale();
    // The secondary scale may enlarge a frame but not shrink it: 100 by 50 becomes 200 by 100 at
    // scale 2 and stays as it is at 0.5. Kinds other than 0 and 1 keep factor 1.
    factor = secondary >= 1.0f ? secondary : 1.0f;
  }
  const engine::Rect r = sprite->rect();
  view_->SetSize(r.width * factor, r.height * factor);
}

void FrameAnimator::Seek(float fraction) {
  elapsed_ = frame_duration_ * static_cast<float>(frame_count_) * fraction;
  const float steps = std::floor(static_cast<float>(frame_count_) * fraction);
  int32_t index = first_;
  // A fraction that is not finite falls back to the first frame.
  if (std::isfinite(steps)) {
    const double target = static_cast<double>(first_) + static_cast<double>(steps);
    // The comparison is made in double before the cast, so a large fraction lands on last_ instead
    // of overflowing. In range 2..5, 0.5 gives frame 4, and 1 gives 6, which is held at 5.
    index = target >= static_cast<double>(last_) ? last_ : static_cast<int32_t>(target);
  }
  current_ = index;
  ShowFrame(current_);
}

float FrameAnimator::GetTotalDuration() const {
  return frame_duration_ * static_cast<float>(frame_count_);
}

// Leaves playing_ alone, so an animator that is playing draws again at its next step.
void FrameAnimator::Clear() {
  if (view_) view_->SetSprite(nullptr);
  elapsed_ = 0.0f;
  current_ = first_;
}

void FrameAnimator::SetFrameDuration(float seconds) {
  // Written as a negated comparison so that NaN is refused too. Advance subtracts the duration in
  // its loop; with 0 an endless animation would never leave it.
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
    Log::Error(engine::Format("Frame animator: frame duration {0} refused", seconds));
    return;
  }
  frame_duration_ = seconds;
}

// Until the view exists, this getter and those below answer neutral values (white, alpha 1,
// centred pivot, zero size), and the setters drop what they are given.
engine::Color FrameAnimator::GetColor() const {
  return view_ ? view_->GetColor() : engine::Color::white();
}
void FrameAnimator::SetColor(const engine::Color& color) {
  if (view_) view_->SetColor(color);
}
float FrameAnimator::GetAlpha() const { return view_ ? view_->GetAlpha() : 1.0f; }
void FrameAnimator::SetAlpha(float alpha) {
  if (view_) view_->SetAlpha(alpha);
}
void FrameAnimator::SetImageType(SpriteImageType type) {
  if (view_) view_->SetImageType(type);
}
engine::Vector2 FrameAnimator::GetPivot() const {
  return view_ ? view_->GetPivot() : engine::Vector2{0.5f, 0.5f};
}
void FrameAnimator::SetPivot(float x, float y) {
  if (view_) view_->SetPivot(x, y);
}
engine::Vector2 FrameAnimator::GetSize() const {
  return view_ ? view_->GetSize() : engine::Vector2{};
}
void FrameAnimator::SetSize(float width, float height) {
  if (view_) view_->SetSize(width, height);
}

}  // namespace riposte
