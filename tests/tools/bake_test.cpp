/*
 * Bakes small SVG, YAML and XML sources in a temporary folder and checks what comes out: which
 * files are baked again, how mistakes are told, and how paper, sprites, shapes and tiles look.
 * Some tests bake the whole folder and read the results back; others make one drawing in memory
 * and look at its texels. SVG pixels count downwards, while drawings use units of 100 pixels with
 * y upwards, so an SVG point (300, 200) is expected at (3, -2).
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "bakery.h"
#include "drawing/bake_drawing.h"
#include "engine/assets/drawing_file.h"

namespace fs = std::filesystem;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

const Texel kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kClear{0};

// Each test has its own folder, with what it writes under "sources" and the results under "baked".
class BakeTest : public testing::Test {
 protected:
  BakeTest() {
    std::string folder = fs::temp_directory_path() / "glimkin-bake-XXXXXX";
    top = mkdtemp(folder.data());
    sources = {{top / "sources"}};
  }
  ~BakeTest() override { fs::remove_all(top); }

  // Makes the folders on the way and replaces a file that is already there, which is how the tests
  // change a source between two bakes.
  void Write(const std::string& path, std::string_view text) const {
    fs::create_directories((top / "sources" / path).parent_path());
    std::ofstream(top / "sources" / path) << text;
  }
  // The content starts on line 2.
  void Draw(const std::string& path, std::string_view content) const {
    // The view box runs from -1000 to 1000 both ways, so pixel (0, 0) is in its middle.
    Write(path, fmt::format("<svg viewBox='-1000 -1000 2000 2000'>\n{}</svg>", content));
  }
  BakeReport Bake() const { return BakeFolder(sources, top / "baked"); }
  // A file that was not baked reads as an empty string.
  std::string Baked(const std::string& path) const { return SourceFolders{{top / "baked"}}.Read(path).value_or(""); }
  // Makes the drawing without writing it out, so that a test sees the pictures before they are cut
  // into tiles. The source stays in the folder as cut.svg, and a later Bake() takes it in as well.
  PaperDrawing Cut(std::string_view content) const {
    Draw("cut.svg", content);
    Job job(sources, "cut.svg", "");
    return MakeDrawing(job);
  }

  fs::path top;
  SourceFolders sources;
};

// By SVG pixel.
Texel At(const PaperDrawing& made, int group, Vec2 pixel) {
  // Floors before the cast to whole numbers, since a plain cast goes towards zero: -0.5 belongs to
  // texel -1, not 0.
  const glm::ivec2 texel(glm::floor(pixel * made.scale));
  return made.pictures[group].Get(texel.x, texel.y);
}

// In drawing units, so 0.03 allows three SVG pixels.
MATCHER_P2(IsNear, x, y, "") { return glm::distance(arg, Vec2(x, y)) < 0.03f; }

TEST_F(BakeTest, BakesAgainOnlyWhatAChangeReaches) {
  Draw("shared/palette.svg", "<defs><circle id='dot' r='9'/></defs>");
  Draw("room.svg", "<g id='a'><use href='#dot'/></g>");
  Draw("hints/sheet.svg", "<use id='b' href='../room.svg#a'/>");
  Draw("other.svg", "<g id='c'><circle r='9'/></g>");
  Write("level.yaml", "a: 1");
  // Every source counts here, the plain YAML copy and the palette included.
  EXPECT_EQ(Bake().baked, 5);

  // The same text written anew: the file's time changes but its hash does not, so nothing is
  // baked.
  Write("level.yaml", "a: 1");
  EXPECT_EQ(Bake().baked, 0);
  Draw("shared/palette.svg", "<defs><circle id='dot' r='20'/></defs>");
  // The palette, the room that uses its dot, and the sheet that uses the room: a change must reach
  // through two steps. The other drawing and the level stay as they are.
  EXPECT_EQ(Bake().baked, 3);
  // The source is unchanged here, but a missing output is reason enough to bake it again.
  fs::remove(top / "baked/other.0.page");
  EXPECT_EQ(Bake().baked, 1);

  // With its source gone, the baked sheet goes too, and then its folder, which is left empty.
  fs::remove(top / "sources/hints/sheet.svg");
  EXPECT_THAT(Bake().errors, IsEmpty());
  EXPECT_FALSE(fs::exists(top / "baked/hints"));
  EXPECT_EQ(Baked("level.yaml"), "a: 1");
}

TEST_F(BakeTest, TellsFileLineAndReasonUntilTheSourceIsMended) {
  const std::pair<const char*, const char*> kBroken[] = {
      {"<filter id='f'><feDropShadow/></filter>", "<feDropShadow> is not supported"},
      {"<g id='a' fill='var(--wine)'/>", "fill: var() is not supported"},
      {"<style>.a {fill: var(--wine)}</style>", "var() is not supported"},
      {"<g id='a' filter='url(#cut)'/>", "filter: the baker cuts the paper"},
      {"<g id='a'><path d='M0 0q1 2 3z'/></g>", "d: expected a number at 'z'"},
      {"<g id='a' transform='rotate(1 2)'/>", "transform: 'rotate' with 2 numbers"},
      {"<g id='a' fill='#12345'/>", "fill: '#12345' is no colour"},
      {"<g id='a' stroke='red' fill='wine'/>", "fill: 'wine' is no colour"},
      {"<g id='a' data-pin='3'/>", "data-pin: expected 2 numbers"},
      {"<g id='a' fill='url(#lost)'/>", "nothing has the id 'lost'"},
      {"<use id='a' href='lost.svg#a'/>", "there is no 'lost.svg'"},
      {"<g id='a'><use href='#a'/></g>", "this <use> shows itself"},
      {"<g id='a'/><g id='a'/>", "the id 'a' is taken"},
      {"<circle r='5'/>", "what is painted must lie in a group with an id"},
      {"<g id='a'><text>a</text></g>", "<text> is not supported"},
      {"<g id='geometry'><path id='p' d='M0 0h1M5 5h1'/></g>", "a path of the geometry has exactly one M"},
      {"<g id='a'>", "Start-end tags mismatch"},
  };
  // Each case replaces the same bad.svg, and ElementsAre demands exactly one error, so a mistake
  // may not bring others in its wake.
  for (const auto& [content, reason] : kBroken) {
    Draw("bad.svg", content);
    EXPECT_THAT(Bake().errors, ElementsAre(HasSubstr(fmt::format("sources/bad.svg:2: {}", reason))));
  }
  Write("bad.yaml", "a: 1\nb: c: d\n");
  Write("bad.xml", "<a>\n<b></a>");
  Bake();
  // This is the second bake of the same broken files. A failed source gets no record, so it is
  // tried and told again until it is mended. Errors come sorted, hence svg, xml, yaml.
  EXPECT_THAT(Bake().errors, ElementsAre(HasSubstr("bad.svg:2:"), HasSubstr("bad.xml:2:"), HasSubstr("bad.yaml:2:")));

  Draw("bad.svg", "<g id='a' fill='#12345'/>");
  Draw("user.svg", "<g id='b'><use href='bad.svg#a'/></g>");
  // Both drawings fail for the same reason in bad.svg, which must be told once. Contains is used
  // because the broken YAML and XML are still there and add errors of their own.
  EXPECT_THAT(Bake().errors, Contains(HasSubstr("bad.svg:2: fill: '#12345' is no colour")).Times(1));
}

TEST_F(BakeTest, PaperWandersAndCastsAShadowUnlessTold) {
  const PaperDrawing made = Cut(R"(<defs><rect id='card' width='800' height='200' fill='#f00'/></defs>
    <use id='cut' href='#card'/> <use id='flat' class='flat' href='#card'/>
    <g class='plain'><use id='plain' href='#card'/></g>
    <g id='layered' class='plain'><use href='#card' y='100'/><use class='cut' href='#card'/></g>)");
  // Counts the different red values along the card's top edge, at 76 points from x = 20 to 770. A
  // straight edge covers each texel alike and gives 1; a wandering one gives many.
  const auto topEdgeTexels = [&](int group) {
    std::set<int> covers;
    for (float x = 20; x < 780; x += 10) covers.insert(At(made, group, {x, 0}).r);
    return covers.size();
  };

  EXPECT_GT(topEdgeTexels(0), 5u);
  EXPECT_GT(topEdgeTexels(1), 5u);
  EXPECT_EQ(topEdgeTexels(2), 1u);
  // The card ends at y = 200. Ten pixels below it there is shadow, ten pixels above its top there
  // is next to none: the shadow falls downwards.
  EXPECT_GT(At(made, 0, {400, 210}).a, 40);
  EXPECT_LT(At(made, 0, {400, -10}).a, 10);
  // The class "flat" takes away the shadow but not the wandering edge, which was checked above.
  EXPECT_EQ(At(made, 1, {400, 210}), kClear);
  // The lower card spans y = 100 to 300 and the cut one on top of it 0 to 200. At 210 the upper
  // card's shadow darkens the lower one, and at 280 it has run out and the red is pure.
  EXPECT_LT(At(made, 3, {400, 210}).r, 220);
  EXPECT_EQ(At(made, 3, {400, 280}), kRed);
}

TEST_F(BakeTest, AWallThatFillsTheViewLeavesNoGapAtItsSides) {
  const PaperDrawing made = Cut("<g id='wall'><rect x='-1000' y='-1000' width='2000' height='2000'/></g>");

  // Paper edges wander by default, which could leave see-through texels at the rim, so the whole
  // view is checked and not just its middle.
  EXPECT_TRUE(made.pictures[0].IsOpaque(Box::Covering({Vec2(-1000), Vec2(1000)}, made.scale)));
}

TEST_F(BakeTest, NestedGroupsAreSpritesOfTheirOwn) {
  const PaperDrawing made = Cut(R"svg(<g id='body' class='plain' transform='translate(100 0)' fill='#f00'>
    <g id='tail' data-pin='0 100' transform='rotate(90)' fill='#00f'><rect width='100' height='100'/></g>
    <rect x='-100' width='200' height='100'/></g>)svg");
  const Drawing::Group &body = made.drawing.groups[0], &tail = made.drawing.groups[1];

  // Both rectangles cover pixel (50, 50), so this shows that each picture holds its own group's
  // paint and not the other's.
  EXPECT_EQ(At(made, 0, {50, 50}), kRed);
  EXPECT_EQ(At(made, 1, {50, 50}), kBlue);
  EXPECT_EQ(tail.parent, 0);
  // The tail stands before the body's rectangle in the source, so it is painted first although it
  // is the child.
  EXPECT_LT(tail.paintOrder, body.paintOrder);
  // The pin (0, 100) turned by 90 degrees is (-100, 0), and moved by 100 it lands on (0, 0). The
  // body has no pin and turns about the middle of its box, pixel (100, 50), which is (1, -0.5).
  EXPECT_THAT(tail.pivot, IsNear(0, 0));
  EXPECT_THAT(body.pivot, IsNear(1, -0.5));
}

TEST_F(BakeTest, UseFitsAnotherDrawingIntoABoxWithItsOwnPaint) {
  Draw("rig.svg", R"svg(<linearGradient id='paint'><stop stop-color='#f00'/></linearGradient>
    <g fill='url(#paint)'><g id='face' data-swap=''>
      <g id='awake'><rect x='500' y='700' width='40' height='20'/></g>
      <g id='asleep' fill='#00f'><rect x='500' y='700' width='40' height='20'/></g></g></g>)svg");
  const PaperDrawing made = Cut(R"(<linearGradient id='paint'><stop stop-color='#0f0'/></linearGradient>
    <g class='plain'><use id='a' href='rig.svg#face' width='400' height='400'/>
    <use id='b' href='rig.svg' data-with='asleep' width='400' height='400'/></g>)");

  // Just the two <use> elements become sprites; the groups inside the rig they show do not.
  ASSERT_EQ(made.drawing.groups.size(), 2u);
  // The 40 by 20 rectangle is scaled by 10 to fit the 400 by 400 box and centred in it, so it
  // spans y = 100 to 300, which is -1 to -3 in units.
  EXPECT_THAT(made.drawing.groups[0].bounds.min, IsNear(0, -3));
  EXPECT_THAT(made.drawing.groups[0].bounds.max, IsNear(4, -1));
  // Both files have a paint called "paint". Red shows that the rig keeps its own instead of taking
  // the green one of the drawing that uses it.
  EXPECT_EQ(At(made, 0, {200, 200}), kRed);
  EXPECT_EQ(At(made, 1, {200, 200}), kBlue);
}

TEST_F(BakeTest, GeometryFollowsCurvesAndTransforms) {
  const PaperDrawing made = Cut(R"svg(<g id='geometry' transform='translate(0 100)'>
    <path id='arch' d='m0 0a100 100 0 0 1 200 0q100 200 200 0t200 0'/><path id='loop' d='M0 0h100v100L0 0z'/></g>)svg");
  const Drawing::Shape &arch = made.drawing.shapes[0], &loop = made.drawing.shapes[1];

  EXPECT_THAT(made.drawing.groups, IsEmpty());
  EXPECT_EQ(arch.kind, Drawing::Shape::Kind::Line);
  // The middle points of the arc, the curve and its mirrored follow-up. The curve's control point
  // lies 200 below its ends, so its middle is 100 below them: pixel (300, 100), moved down by 100
  // to (300, 200), is (3, -2).
  EXPECT_THAT(arch.points,
              testing::IsSupersetOf<std::vector<testing::Matcher<Vec2>>>({IsNear(1, 0), IsNear(3, -2), IsNear(5, 0)}));
  EXPECT_EQ(loop.kind, Drawing::Shape::Kind::Polygon);
  // The path comes back to its start before it closes, and that repeated point must be dropped,
  // which leaves three.
  EXPECT_THAT(loop.points, ElementsAre(IsNear(0, -1), IsNear(1, -1), IsNear(1, -2)));
}

TEST_F(BakeTest, TilesGiveBackThePictureAndSpareWhatIsEmptyOrOpaque) {
  const PaperDrawing made = Cut(R"(<g id='frame' data-pin='0 0'>
    <path d='M-4000-500H4000V500H-3990z' fill='none' stroke='#f00' stroke-width='300'/></g>)");
  // Bakes the cut.svg that Cut left among the sources, to compare the files on disk with the
  // picture in memory.
  ASSERT_THAT(Bake().errors, IsEmpty());
  const Drawing drawing = DrawingFile::Decode(
      Baked("cut.drawing"), [](const TexturePage& page) { return std::make_shared<TexturePage>(page); });
  const std::vector<Sprite::Tile>& tiles = drawing.groups[0].sprite->tiles;
  // Every tile below is read from the first tile's page, so this picture has to fit on one page.
  const TexturePage& page = *tiles[0].page;
  Raster texture({0, 0, page.width, page.height});
  const std::vector<std::uint8_t> bytes = DrawingFile::DecodePixels(Baked(page.file), texture.texels.size() * 4);
  std::memcpy(texture.texels.data(), bytes.data(), bytes.size());

  // One texel larger all round than the picture, so that paint landing just outside it is noticed
  // too.
  Raster shown(made.pictures[0].box.Grown(1));
  int opaque = 0, blended = 0;
  for (const Sprite::Tile& tile : tiles) {
    // Drawing units back to texels. As y is turned round, the tile's top edge, its largest y,
    // becomes its first row: at scale 1 a corner at (1, -2) is texel (100, 200).
    const glm::ivec2 at(glm::round(Vec2(tile.area.min.x, -tile.area.max.y) * 100.f * made.scale));
    const glm::ivec2 size(glm::round(tile.area.Size() * 100.f * made.scale));
    // The v of uv.max belongs to the tile's top edge, so it gives the first row to read.
    const glm::ivec2 from(glm::round(Vec2(tile.uv.min.x, tile.uv.max.y) * Vec2(page.width, page.height)));
    Raster piece = texture.Cropped({from.x, from.y, from.x + size.x, from.y + size.y});
    // An opaque tile must be solid for one texel beyond its border as well, so that smoothing
    // between texels at the edge draws in nothing see-through. The box still counts in page texels
    // here, so this has to come before it is moved.
    EXPECT_TRUE(!tile.opaque || texture.IsOpaque(piece.box.Grown(1)));
    (tile.opaque ? opaque : blended) += size.x * size.y;
    piece.box = piece.box.Moved(at.x - from.x, at.y - from.y);
    shown.Paint(piece);
  }

  EXPECT_TRUE(shown.texels == made.pictures[0].Cropped(shown.box).texels);
  EXPECT_GT(opaque, 2 * blended);
  // The frame is about 8300 by 1300 pixels with a hollow of 7700 by 700, so roughly half of it is
  // empty. Two thirds leaves room for tile edges but not for storing the hollow.
  EXPECT_LT(opaque + blended, std::ssize(shown.texels) * 2 / 3);
}

}  // namespace
