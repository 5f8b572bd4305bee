/*
 * Builds the template of a standings row in code, fills it with one player's entry and answers its
 * clicks. Setup wires the click and rating listeners, SetDanDefinition supplies the zones and the
 * minimum rating, and SetData then finds the row's zone and redraws. The redraw ends with the
 * zone's band hidden, so SetZone or Collapse, which choose the row's height, have to come after
 * SetData. The two hint clicks turn states kept from that drawing into texts, which they hand to
 * the list.
 */
#include "online/seasons/league_row_view.h"

#include "core/services/game_content.h"
#include "online/online_services.h"
#include "core/sound/sound_cues.h"
#include "data/content_service.h"
#include "foundation/log.h"
#include "online/profile_sync.h"
#include "online/seasons/league_standings_list.h"
#include "online/seasons/season_texts.h"
#include "platform/engine/number_format.h"
#include "platform/engine/prefabs.h"
#include "platform/engine/resources.h"
#include "platform/ui/rect_transform.h"
#include "ui/prefab_kit.h"
#include "ui/text/number_text.h"
#include "ui/text/server_text.h"

namespace riposte {

namespace st = season_texts;

const engine::Color LeagueRowView::DarkTextColour(36.0f / 255.0f, 38.0f / 255.0f, 20.0f / 255.0f, 1.0f);

namespace {

// Turns channels of 0 to 255 into the engine's fractions at full opacity: 230 becomes about 0.90.
// Values outside that range are not clamped here.
engine::Color Rgb(int r, int g, int b) {
  return engine::Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f);
}

engine::Ref<engine::GameObject> LeagueRowViewPart(const char* name, engine::GameObject& parent,
                                                  engine::Vector2 size, engine::Vector2 at) {
  return prefab_kit::Child(parent.transform(), name, size, at);
}

engine::Ref<LabelAlias> LeagueRowViewText(const char* name, engine::GameObject& parent,
                                          engine::Vector2 size, engine::Vector2 at, int fontSize,
                                          engine::TextAnchor anchor) {
  auto label = LeagueRowViewPart(name, parent, size, at)->AddComponent<LabelAlias>();
  label->SetBaseFontSize(fontSize);
  label->set_alignment(anchor);
  label->set_color(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
  return label;
}

engine::Ref<ResolutionImage> LeagueRowViewPicture(const char* name, engine::GameObject& parent,
                                                  engine::Vector2 size, engine::Vector2 at) {
  return LeagueRowViewPart(name, parent, size, at)->AddComponent<ResolutionImage>();
}

void Show(const engine::Ref<engine::Component>& part, bool shown) {
  if (part) part->gameObject()->SetActive(shown);
}

// Everything hangs under Content rather than the root, so PlaceContent can shift band and line
// together while the root changes only its height. SetZone and Collapse depend on that split.
void LeagueRowViewBuild(engine::GameObject& root) {
  auto rect = root.GetComponent<engine::RectTransform>();
  if (!rect) rect = root.AddComponent<engine::RectTransform>();
  rect->set_sizeDelta({LeagueRowView::kWidth, LeagueRowView::kCollapsedHeight});
  auto row = root.AddComponent<LeagueRowView>();
  auto content = LeagueRowViewPart(
      "Content", root, {LeagueRowView::kWidth, LeagueRowView::kCollapsedHeight}, {0.0f, 0.0f});
  row->SetContent(content->transform());
  engine::GameObject& c = *content;
  // The band is 160 high around y 50 and so spans -30 to 130, which ends exactly at the top of an
  // expanded row (260 / 2 = 130). The line, 96 high around -80, spans -128 to -32 and fits beneath
  // it. Changing one of these sizes means changing the others.
  row->zoneBackground =
      LeagueRowViewPicture("ZoneBackground", c, {LeagueRowView::kWidth, 160.0f}, {0.0f, 50.0f});
  // The plates' rounded edges keep their size however wide the row is.
  row->zoneBackground->set_type(engine::Image::Type::Sliced);
  row->zoneIcon = LeagueRowViewPicture("ZoneIcon", c, {120.0f, 120.0f}, {-340.0f, 50.0f});
  row->zoneMarker = LeagueRowViewPart("ZoneMarker", c, {40.0f, 40.0f}, {-260.0f, 80.0f});
  row->zoneMarker->AddComponent<engine::Image>()->set_color(Rgb(230, 190, 60));
  row->unrankedLabel = LeagueRowViewText("Unranked", c, {600.0f, 80.0f}, {0.0f, 50.0f}, 34,
                                         engine::TextAnchor::MiddleCenter);
  auto zoneButton =
      LeagueRowViewPart("ZoneButton", c, {LeagueRowView::kWidth, 160.0f}, {0.0f, 50.0f});
  // The button needs a picture of its own over the whole band; with alpha 0 it leaves the
  // background and icon visible.
  zoneButton->AddComponent<engine::Image>()->set_color(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
  row->zoneButton = zoneButton->AddComponent<engine::Button>();
  row->zoneAnchor = LeagueRowViewPart("ZoneHint", c, {10.0f, 10.0f}, {0.0f, 90.0f})->transform();
  row->rowBackground = LeagueRowViewPicture("RowBackground", c, {LeagueRowView::kWidth, 96.0f},
                                            {0.0f, -LeagueRowView::kLineOffset});
  row->rowBackground->set_type(engine::Image::Type::Sliced);
  // The arrow and the row's background carry their buttons on their own objects, so hiding such a
  // picture hides its button too.
  row->rowButton = row->rowBackground->gameObject()->AddComponent<engine::Button>();
  row->ownMarker = LeagueRowViewPart("OwnMarker", c, {LeagueRowView::kWidth, 96.0f},
                                     {0.0f, -LeagueRowView::kLineOffset});
  row->ownMarker->AddComponent<engine::Image>()->set_color(engine::Color(0.95f, 0.80f, 0.30f, 0.45f));
  row->placeLabel =
      LeagueRowViewText("Place", c, {110.0f, 80.0f}, {-370.0f, -LeagueRowView::kLineOffset}, 36,
                        engine::TextAnchor::MiddleCenter);
  row->nameLabel =
      LeagueRowViewText("Name", c, {380.0f, 80.0f}, {-110.0f, -LeagueRowView::kLineOffset}, 32,
                        engine::TextAnchor::MiddleLeft);
  row->ratingText =
      LeagueRowViewText("Rating", c, {160.0f, 80.0f}, {170.0f, -LeagueRowView::kLineOffset}, 32,
                        engine::TextAnchor::MiddleRight);
  auto icon =
      LeagueRowViewPart("RatingIcon", c, {36.0f, 36.0f}, {280.0f, -LeagueRowView::kLineOffset})
          ->AddComponent<engine::Image>();
  icon->set_color(Rgb(200, 150, 40));
  row->ratingIcon = icon;
  row->placeChangeArrow =
      LeagueRowViewPicture("Arrow", c, {40.0f, 40.0f}, {340.0f, -LeagueRowView::kLineOffset});
  row->placeChangeButton = row->placeChangeArrow->gameObject()->AddComponent<engine::Button>();
  row->placeChangeLabel =
      LeagueRowViewText("PlaceChange", c, {70.0f, 60.0f}, {395.0f, -LeagueRowView::kLineOffset}, 26,
                        engine::TextAnchor::MiddleLeft);
  row->placeChangeAnchor =
      LeagueRowViewPart("PlaceChangeHint", c, {10.0f, 10.0f}, {340.0f, -40.0f})->transform();
  // SetZone paints these labels dark on a zone's first row. The rating label is left out because
  // Refresh chooses its colour.
  row->recoloured = {row->placeLabel, row->nameLabel};
}

}  // namespace

// Registering twice is avoided by the check, so callers may ask for the template as often as they
// like. The result is null when the template can't be loaded.
engine::Ref<LeagueRowView> LeagueRowView::Prefab() {
  if (!engine::Prefabs::IsRegistered(kPrefabPath))
    engine::Prefabs::Register(kPrefabPath, "LeagueRow", LeagueRowViewBuild);
  const auto object = engine::Resources::Load<engine::GameObject>(kPrefabPath);
  return object ? object->GetComponent<LeagueRowView>() : nullptr;
}

// Negative numbers take picture 4 as well, just like 0. SetZone's tint is what tells the band of
// number 0 from that of zone 4.
std::string LeagueRowView::ZoneBackgroundFor(int zoneNumber) {
  if (zoneNumber >= 5) return st::kZoneBackground;
  const int k = zoneNumber >= 1 ? zoneNumber : 4;
  return std::string(st::kZoneBackground) + st::kZoneSeparator + engine::FormatInt(k);
}

void LeagueRowView::Setup() {
  placeChangeState_ = kNone;
  zoneKind_ = 0;
  if (rowButton) {
    // Clearing first keeps a repeated Setup from opening the profile twice on one click; the
    // rating listener below is removed and added again for the same reason.
    rowButton->onClick().RemoveAllListeners();
    rowButton->onClick().AddListener(this, &LeagueRowView::OnClick);
  }
  if (ratingText) {
    ratingText->TextChanged().Remove(this, &LeagueRowView::OnRatingTextChanged);
    ratingText->TextChanged().Add(this, &LeagueRowView::OnRatingTextChanged);
  }
}

// The dan has to be set before this call, since both the zone and the unranked test read it. A
// null row clears the entry and zone but leaves the drawn widgets as they were, and OnDataChanged
// still runs for derived rows.
void LeagueRowView::SetData(std::shared_ptr<const LeaderboardEntry> row) {
  row_ = std::move(row);
  zone_.reset();
  if (row_ && dan_) {
    for (const auto& [bound, zone] : dan_->Zones()) {
      // The first zone that reaches the place wins, so the zones must come in ascending order of
      // their last place. With last places 3, 10 and 50, place 7 passes over the first and takes
      // the second; place 60 gets no zone.
      if (zone.MaxPlace() >= row_->place) {
        zone_ = zone;
        break;
      }
    }
  }
  Refresh();
  OnDataChanged();
}

void LeagueRowView::Refresh() {
  if (!row_) return;
  if (ownMarker) ownMarker->SetActive(row_->own);
  if (nameLabel) ServerText::Show(*nameLabel, row_->displayName);
  if (ratingText) ratingText->SetText(NumberText::Format(row_->rating));
  // The minimum itself still counts as ranked: with a minimum of 100, a rating of 99 is unranked
  // and 100 is not. Without a dan no row is unranked.
  const bool unranked = dan_ && row_->rating < dan_->MinRating();
  if (placeLabel) placeLabel->SetText(unranked ? std::string(st::kUnrankedPlace) : engine::FormatInt(row_->place));
  if (ratingText && dan_) ratingText->set_color(unranked ? Rgb(80, 80, 80) : engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
  RefreshPlaceChange();
  // Reads the arrow's state that RefreshPlaceChange has just set, so the order matters: an
  // unranked row has no arrow and its hint button isn't wired.
  if (placeChangeArrow && placeChangeArrow->gameObject()->activeSelf() && placeChangeButton) {
    placeChangeButton->gameObject()->SetActive(true);
    placeChangeButton->onClick().RemoveAllListeners();
    placeChangeButton->onClick().AddListener(this, &LeagueRowView::OnPlaceChangeClicked);
  }
  if (rowBackground) rowBackground->SetPath(st::kRowBackground);
  // Hides whatever band an earlier entry left here, since the same row can be given new data. The
  // first row of a zone gets its band back from SetZone.
  Show(zoneBackground, false);
  Show(unrankedLabel, false);
  Show(zoneButton, false);
  Show(zoneIcon, false);
  if (zoneMarker) zoneMarker->SetActive(false);
}

// Starts by hiding arrow and number, then shows what applies: an unranked row gets neither, an
// unchanged place only the arrow, a moved one both.
void LeagueRowView::RefreshPlaceChange() {
  if (!row_) return;
  Show(placeChangeArrow, false);
  Show(placeChangeLabel, false);
  if (dan_ && row_->rating < dan_->MinRating()) return;
  // Places count down towards the top, so the old place minus the new one is positive for a rise:
  // from 8 to 5 gives 3, from 5 to 8 gives -3. A previous place below 1 counts as no change.
  const std::int32_t change = row_->prevDayPlace >= 1 ? row_->prevDayPlace - row_->place : 0;
  const char* icon = st::kArrowSame;
  if (row_->rating < 0 || change == 0) {
    placeChangeState_ = kSame;
  } else {
    placeChangeState_ = change > 0 ? kUp : kDown;
    icon = change > 0 ? st::kArrowUp : st::kArrowDown;
    if (placeChangeLabel) {
      placeChangeLabel->gameObject()->SetActive(true);
      placeChangeLabel->SetText((change > 0 ? std::string(st::kPlusPrefix) : std::string()) + engine::FormatInt(change));
      // A fall in a deeper red than 188, 59, 42, which reads at less than 4.5:1 on the row.
      placeChangeLabel->set_color(change >= 0 ? Rgb(16, 69, 16) : Rgb(150, 36, 24));
    }
  }
  if (placeChangeArrow) {
    placeChangeArrow->SetPath(std::string(st::kArrowPrefix) + icon);
    placeChangeArrow->gameObject()->SetActive(true);
  }
}

// With the content raised by 80, the line's centre goes from -80 to 0, and its 96 units fit the
// collapsed height of 100.
void LeagueRowView::Collapse() {
  auto rect = GetRectTransform();
  if (rect) rect->set_sizeDelta({rect->sizeDelta().x, kCollapsedHeight});
  // The row's line sits below the zone's band: without the band it moves up into the row.
  PlaceContent(kLineOffset);
}

void LeagueRowView::PlaceContent(float y) {
  if (!Content()) return;
  if (auto content = Content()->GetComponent<engine::RectTransform>()) {
    content->set_anchoredPosition({content->anchoredPosition().x, y});
  }
}

// Makes the row a zone's first row, which needs both a zone found by SetData and a background
// widget; otherwise the height and band stay as they are. Number 0 shows the unranked heading
// alone, any other number the icon, marker and hint button.
void LeagueRowView::SetZone(int zoneNumber) {
  if (!row_) return;
  if (zone_ && zoneBackground) {
    auto rect = GetRectTransform();
    if (rect) rect->set_sizeDelta({rect->sizeDelta().x, kExpandedHeight});
    PlaceContent(0.0f);
    zoneBackground->SetPath(ZoneBackgroundFor(zoneNumber));
    zoneBackground->gameObject()->SetActive(true);
    zoneBackground->set_color(zoneNumber == 0 ? Rgb(220, 160, 140) : Rgb(255, 255, 255));
    if (zoneNumber == 0) {
      if (unrankedLabel) {
        unrankedLabel->gameObject()->SetActive(true);
        unrankedLabel->SetAlias(st::kUnrankedAlias);
        unrankedLabel->set_color(DarkTextColour);
      }
    } else {
      Show(unrankedLabel, false);
      for (const auto& graphic : recoloured) {
        if (graphic) graphic->set_color(DarkTextColour);
      }
      std::string iconName;
      std::string kindName;
      if (const auto content = GameContent::Service()) {
        if (const LootContainerDef* record = content->FindRecord(zone_->RecordName())) {
          // A record's full icon path takes precedence over its plain icon name. Without the
          // content service or the record both strings stay empty.
          iconName = record->iconPath.empty() ? record->iconName : record->iconPath;
          kindName = zone_->RecordName();
        }
      }
      if (zoneMarker) zoneMarker->SetActive(zone_->HasMarker());
      // A zone without a marker has its icon in the middle of the band, at x 0 instead of the
      // template's -340.
      if (!zone_->HasMarker() && zoneIcon) {
        auto rect = zoneIcon->GetComponent<engine::RectTransform>();
        rect->set_anchoredPosition({0.0f, rect->anchoredPosition().y});
      }
      if (zoneIcon) {
        zoneIcon->gameObject()->SetActive(true);
        zoneIcon->SetPath(iconName);
        // The native size belongs to the picture, so the path has to be set first.
        zoneIcon->SetNativeSize();
      }
      for (int k = 0; k < 4; ++k) {
        // The kind is the record's position in the table counted from 1: the third name gives 3,
        // and OnZoneClicked then reads the hint at index 2.
        if (kindName == st::kZoneRecords[k]) zoneKind_ = k + 1;
      }
      Show(zoneButton, true);
    }
  }
  if (zoneButton) {
    zoneButton->onClick().RemoveAllListeners();
    zoneButton->onClick().AddListener(this, &LeagueRowView::OnZoneClicked);
  }
}

void LeagueRowView::OnClick() {
  if (!row_) return;
  if (const auto sync = OnlineServices::Current().Sync()) sync->LoadPublicPlayer(row_->playerId);
  SoundCues::PlayClick(1.0f);
}

void LeagueRowView::OnPlaceChangeClicked() {
  if (!row_) return;
  std::string text;
  // The states 1 to 3 map to hints 0 to 2, so kDown (2) reads index 1. The enum's order and the
  // hint table's must stay in step.
  if (placeChangeState_ >= kUp && placeChangeState_ <= kSame) {
    text = st::kPlaceChangeHints[placeChangeState_ - 1];
  } else {
    Log::Error(st::kUnknownHint);
  }
  // The row holds the list as a plain pointer and doesn't own it, so the list must stay alive
  // while the row can be clicked.
  if (list_) list_->ShowPlaceChangeHint(placeChangeAnchor, text);
}

void LeagueRowView::OnZoneClicked() {
  if (!row_) return;
  std::string text;
  if (zoneKind_ >= 1 && zoneKind_ <= 4) {
    text = st::kZoneHints[zoneKind_ - 1];
  } else {
    Log::Error(st::kUnknownHint);
  }
  if (list_) list_->ShowZoneHint(zoneAnchor, text);
}

// Runs whenever the rating text changes, including the SetText in Refresh, because a wider number
// pushes the icon further left.
void LeagueRowView::OnRatingTextChanged() {
  if (!ratingIcon || !ratingText) return;
  auto icon = ratingIcon->GetComponent<engine::RectTransform>();
  auto text = ratingText->GetComponent<engine::RectTransform>();
  if (!icon || !text) return;
  // The icon's right edge a gap short of the first digit (the text is right-aligned, so its left
  // edge moves with the number's width).
  constexpr float kGap = 6.0f;
  // For a label at x 170 with an offset of -10 the text begins at 160; an icon 36 wide is then
  // centred at 160 - 18 - 6 = 136, and its right edge lies at 154.
  const float x = ratingText->GetAnchorOffset(3).x + text->anchoredPosition().x - 0.5f * icon->sizeDelta().x - kGap;
  icon->set_anchoredPosition({x, icon->anchoredPosition().y});
}

}  // namespace riposte
