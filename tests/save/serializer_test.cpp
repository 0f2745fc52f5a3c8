/*
 * Pins down the stored format byte by byte, then checks what survives a round trip and which input
 * is refused. Expected bytes are written as spaced hex, and BodyOf cuts away the header and tables
 * so that a case shows a single value. The refusal tests mostly patch or shorten the output of
 * Serialize and pass it to ExpectRefused. GraphWriter and GraphReader are used directly where
 * object identity has to carry over from one array to the next.
 */
#include <fmt/ranges.h>

#include "engine/platform/files.h"
#include "engine/world/describe.h"
#include "fixtures/classes/keepsake.h"
#include "save/fuzz/read_every_way.h"
#include "save/serializer/corvel_serializer.h"
#include "save/serializer/graph_reader.h"
#include "save/serializer/stored_types.h"
#include "support/world_test.h"

using CorvelSerializer::Deserialize;
using CorvelSerializer::Serialize;
using testing::AllOf, testing::ElementsAre, testing::EndsWith, testing::HasSubstr, testing::IsEmpty, testing::Not,
    testing::StartsWith;

namespace {

struct Spot {
  Vec3 at{};
};

// The default name tells a member that reading left alone from one that was set. The shared
// pointers allow cycles, which a test has to break again before it ends.
struct Link {
  std::optional<std::string> name = "unnamed";
  std::shared_ptr<Link> left, right;
};

struct Tally {
  int late = 0, early = 0;
  static inline int shared = 0;
};

std::string Hex(ByteView bytes) { return fmt::format("{:02x}", fmt::join(bytes, "")); }
// Lets expected bytes be grouped for the eye: "c801 61" becomes "c80161", the form the other
// overload gives.
std::string Hex(std::string spaced) { return std::erase(spaced, ' '), spaced; }

// What follows the root entry's type code.
template <class T>
std::string BodyOf(const T& item) {
  // For Spot this skips the tag (8 bytes), the type names (2) and the member names (1), then reads
  // the entry's length, 35. Without the two bytes of type code, 33 bytes of body are left.
  const Bytes bytes = Serialize(item);
  ByteReader in(bytes);
  in.ReadRaw(8);
  for (int table = 0; table < 2; ++table) {
    for (std::size_t left = in.ReadCount(); left > 0; --left) in.ReadString();
  }
  return Hex(in.ReadRaw(in.ReadCount()).subspan(2));
}

// Changes the last occurrence, and `with` may differ in length. If `what` does not occur,
// replace() throws std::out_of_range, so a pattern that no longer matches the format fails the
// test instead of passing unpatched bytes on.
Bytes Replaced(const Bytes& bytes, std::string_view what, std::string_view with) {
  std::string text(AsText(bytes));
  text.replace(text.rfind(what), what.size(), with);
  return {text.begin(), text.end()};
}

class SerializerTest : public WorldTest {
 protected:
  template <class T>
  void ExpectRefused(const Bytes& bytes, const std::string& why) {
    // A refusal means no value and exactly one logged error. An empty `why` accepts any message,
    // since every string contains the empty one.
    EXPECT_FALSE(Deserialize<T>(bytes)) << why;
    EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(StartsWith("Serialization error: "), HasSubstr(why))));
  }
};

}  // namespace

DESCRIBE_RECORD(Spot) { STORED(at); }
DESCRIBE_RECORD(Link) {
  STORED(name);
  STORED(left);
  STORED(right);
}
DESCRIBE_RECORD(Tally) {
  STORED(late);
  STORED(shared);
  // Described last but written first: its priority of 1 puts it ahead of the others, so Tally{1,
  // 2} stores the 2 of `early` before the 1 of `late`.
  Member& early = FIELD(early);
  early.serializeThis = true;
  early.priority = 1;
}

TEST_F(SerializerTest, AnArrayIsItsTagItsTablesAndItsBody) {
  // Numbers are little-endian, so the length 23000000 is 35 and covers all that follows it. Types
  // and members are named once in the tables and given by index afterwards; ffff stands in place
  // of a type that is the declared one.
  EXPECT_EQ(Hex(Serialize(Spot{{1, 2, -2}})),
            Hex("06 536572563130 00"
                "02000000 04 53706f74 05 666c6f6174"
                "01000000 02 6174"
                "23000000 0000 4f 01"
                "0000 ffff 4f ffff 4f 03000000 0100 0000803f 0100 00000040 0100 000000c0"
                "00"));
}

TEST_F(SerializerTest, ValuesHaveTheirExactBytes) {
  const std::pair<std::string, std::string> cases[] = {
      {BodyOf(true), "59"},
      {BodyOf(false), "4e"},
      {BodyOf(std::string()), "00"},
      {BodyOf(std::string(200, 'a')).substr(0, 6), "c801 61"},
      {BodyOf(static_cast<Keepsake::Mood>(77)), "4d000000"},
      {BodyOf(std::shared_ptr<Link>()), "4f 00 00"},
      {BodyOf(std::array{1, 2, 3}), "4f 03000000 0c000000 01000000 02000000 03000000"},
      {BodyOf(std::array{true, false}), "4f 02000000 02000000 01 00"},
      {BodyOf(std::array<std::optional<std::string>, 2>{"a"}), "4f 02000000 01 0161 00"},
      {BodyOf(Bytes{7, 8}), "4f 02000000 02000000 0708"},
      {BodyOf(std::vector<int>()), "4f 00000000 00 00"},
      {BodyOf([] {
         // Both keys come before both values: 61 and 62, then 59 for true and 4e for false.
         NameMap<bool> map;
         map.Set("a", true);
         map.Set("b", false);
         return map;
       }()),
       "4f 02000000 ffff 0161 ffff 0162 ffff 59 ffff 4e 00 00"},
      // 1970 is 621355968000000000 ticks.
      {BodyOf(SaveEntry{"d", "l", "n"}),
       "4f 04 0000 ffff 0164 0100 ffff 016c 0200 ffff 016e 0300 ffff 0080b5f7f57f9f08 00"},
      // The member of lowest priority comes first, and the class-wide one only with the first of its class.
      {BodyOf(std::vector<Tally>{{1, 2}, {3, 4}}),
       "4f 02000000 ffff 4f 03 0000 ffff 02000000 0100 ffff 01000000 0200 ffff 00000000 00"
       "ffff 4f 02 0000 ffff 04000000 0100 ffff 03000000 00 00 00"},
  };
  for (const auto& [written, expected] : cases) EXPECT_EQ(written, Hex(expected));

  BinarySerializer::Writer writer;
  // Up to 250 a count takes one byte. From 251 on it is ff and four bytes, so these two take 1 + 5
  // = 6 bytes, the length in front.
  writer.WriteMemberCount(250);
  writer.WriteMemberCount(251);
  EXPECT_THAT(Hex(writer.Finish()), EndsWith(Hex("06000000 fa ff fb000000")));
}

TEST_F(SerializerTest, SharedRecordsAndCyclesKeepTheirIdentity) {
  const auto root = std::make_shared<Link>(Link{"root"});
  root->left = root->right = std::make_shared<Link>(Link{"leaf", root});
  // The root is entry 0, its name 1 and its left 2.
  EXPECT_THAT(BodyOf(root), EndsWith(Hex("0200 ffff 53 02000000 00")));

  const std::shared_ptr<Link> read = Deserialize<std::shared_ptr<Link>>(Serialize(root)).value();
  EXPECT_EQ(read->left->name, "leaf");
  EXPECT_EQ(read->left, read->right);
  EXPECT_EQ(read->left->left, read);
  // Each root and its leaf own each other, so without this neither pair would ever be freed.
  read->left->left = root->left->left = nullptr;
}

TEST_F(SerializerTest, NullLeavesAMemberAloneButStaysInAList) {
  EXPECT_EQ(Deserialize<Link>(Serialize(Link{std::nullopt}))->name, "unnamed");
  // The text "~~NULL~~" is taken for null as well, so the default stays.
  EXPECT_EQ(Deserialize<Link>(Serialize(Link{"~~NULL~~"}))->name, "unnamed");
  const std::vector<std::optional<int>> gappy{1, std::nullopt, 3};
  EXPECT_EQ(Deserialize<std::vector<std::optional<int>>>(Serialize(gappy)), gappy);
}

TEST_F(SerializerTest, AVectorThatIsNotANumberReadsAsZero) {
  // One bad component discards the whole vector: {1, NAN, 3} becomes {0, 0, 0}, not {1, 0, 3}.
  EXPECT_EQ(Deserialize<Spot>(Serialize(Spot{{1, NAN, 3}}))->at, Vec3(0));
}

TEST_F(SerializerTest, AnArrayThatFailsDoesNotShiftTheIdsOfLaterOnes) {
  const auto link = std::make_shared<Link>(Link{"shared"});
  GraphWriter writer;
  // The second item is a number where a Link belongs, so writing fails after the list has already
  // reached `link`. Ids given out up to then must not count, because the reader below never sees
  // this array.
  EXPECT_ANY_THROW(writer.Serialize(TypeOf<std::vector<Link>>(), {Value::List{ToValue(link), {1.f}}}));
  const Bytes first = writer.Serialize(TypeOf<Link>(), ToValue(link));
  const Bytes second = writer.Serialize(TypeOf<Link>(), ToValue(link));

  GraphReader reader;
  const auto read = FromValue<std::shared_ptr<Link>>(reader.Deserialize(TypeOf<Link>(), first));
  // The same pointer has to come back, so reader and writer must agree on ids across arrays, and
  // the arrays must be read in the order they were written.
  EXPECT_EQ(FromValue<std::shared_ptr<Link>>(reader.Deserialize(TypeOf<Link>(), second)), read);
}

// As an older build of Keepsake could have written it: "count" as text, and a member that is gone.
TEST_F(SerializerTest, AMemberOfAnotherTypeOrNoneIsReadAndLeftOut) {
  const Type& text = Type::Simple(Type::Kind::String);
  BinarySerializer::Writer writer;
  writer.WriteType(TypeOf<Keepsake>(), nullptr);
  writer.BeginObject();
  writer.WriteMemberCount(3);
  for (const char* name : {"count", "gone", "word"}) {
    writer.WriteName(name);
    // Only "word" passes its declared type, as it is the one that really is a string in Keepsake.
    // The other two have their type written out.
    writer.WriteType(text, name == std::string_view("word") ? &text : nullptr);
    writer.WriteSimpleValue(text, {std::string("five")});
  }
  writer.WriteMemberCount(0);
  const Bytes block = writer.Finish();

  GraphReader reader;
  const std::vector<Assignment> read = reader.DeserializeMembers(TypeOf<Keepsake>(), block);
  ASSERT_THAT(read, testing::SizeIs(1));
  EXPECT_EQ(read[0].member->name, "word");
  EXPECT_THAT(reader.TakeWhatWasLeftOut(), ElementsAre(HasSubstr("Keepsake.count, which was stored as"),
                                                       "Keepsake.gone, which this build does not have"));
}

TEST_F(SerializerTest, BadBytesGiveNoData) {
  using namespace std::string_view_literals;
  const Bytes spot = Serialize(Spot{});
  ExpectRefused<Spot>(Replaced(spot, "V10", "V04"), "too old");
  ExpectRefused<Spot>(Replaced(spot, "Spot", "Spit"), "Cannot reference type Spit in this context");
  // Patterns with zero bytes need the sv suffix, as a plain literal would end at the first zero.
  // The count of 3 becomes 0x7fffffff here and must be refused by comparing it with the bytes that
  // are left.
  ExpectRefused<Spot>(Replaced(spot, "O\3\0\0\0"sv, "O\xff\xff\xff\x7f"), "more than the data can hold");
  ExpectRefused<Spot>(Replaced(spot, "O\3\0\0\0"sv, "O\2\0\0\0"sv), "wrong number of items");
  // Turns the start of the vector into a reference to entry 7, which does not exist in this array.
  ExpectRefused<Spot>(Replaced(spot, "O\xff\xffO\3", "S\7\0\0\0"sv), "leads nowhere");
  ExpectRefused<Link>(spot, "does not fit");
  for (std::size_t length = 0; length < spot.size(); ++length)
    ExpectRefused<Spot>({spot.begin(), spot.begin() + length}, "");

  Link deep;
  // Each round wraps a copy of the chain so far in a new Link, giving 100 levels. Writing them
  // works; reading has to stop.
  for (int i = 0; i < 100; ++i) deep = {.left = std::make_shared<Link>(deep)};
  ExpectRefused<Link>(Serialize(deep), "nested too deeply");

  const auto large = std::make_shared<KeepsakeNote>(KeepsakeNote{std::string(100'000, 'x')});
  // The note is stored once and referred to 10,000 times, so the array stays small. Read as
  // separate values it would grow to 10,000 × 100,000 = 1,000,000,000 characters.
  ExpectRefused<std::vector<KeepsakeNote>>(Serialize(std::vector(10'000, large)), "repeats itself");
}

TEST_F(SerializerTest, ADateComesBackToTheSecondAndLiesWithinTheCalendar) {
  using namespace std::chrono;
  using namespace std::string_view_literals;
  const SaveEntry entry{.When = local_days(2026y / 3 / 9) + 23h + 59min + 58s};
  EXPECT_EQ(Deserialize<SaveEntry>(Serialize(entry))->When, entry.When);
  // 1970 is 621355968000000000 ticks, and the year 10000 begins at 3155378976000000000.
  const Bytes epoch = Serialize(SaveEntry{});
  // The last value is the first tick of the year 10000, so the upper bound itself is already out
  // of range.
  for (const std::string_view ticks :
       {"\xff\xff\xff\xff\xff\xff\xff\x7f"sv, "\0\0\0\0\0\0\0\x80"sv, "\0\x40\x37\xf4\x75\x28\xca\x2b"sv})
    ExpectRefused<SaveEntry>(Replaced(epoch, "\x00\x80\xb5\xf7\xf5\x7f\x9f\x08"sv, ticks), "out of range");
}

TEST_F(SerializerTest, TextFormsAreReadAndChecked) {
  // Lengths of 0, 1, 2 and 5 bytes cover the cases with no, two and one padding sign; the last
  // also needs both "+" and "/".
  for (const auto& [plain, text] : {std::pair("", ""), {"f", "Zg=="}, {"fo", "Zm8="}, {"foo\xfb\xff", "Zm9v+/8="}}) {
    EXPECT_EQ(ToTextForm(AsBytes(plain)), std::string("NOCOMPRESSION") + text);
    EXPECT_EQ(AsText(FromTextForm(std::string("NOCOMPRESSION") + text)), plain);
  }
  const Bytes bytes(5000, 42);
  EXPECT_EQ(FromTextForm(CompressionHelper::Compress(bytes)), bytes);
  // "abc" with zero bytes after its stream, and with a length of 5.
  EXPECT_EQ(AsText(FromTextForm("ZipStream:AwAAAHicS0xKBgACTQEnAAAA")), "abc");
  // The stated length decides the size: the stream yields three bytes and the other two stay zero.
  EXPECT_THAT(FromTextForm("ZipStream:BQAAAHicS0xKBgACTQEn"), ElementsAre('a', 'b', 'c', 0, 0));

  for (const char* bad : {"Zm9v", "NOCOMPRESSIONZm9", "NOCOMPRESSIONZ=9v", "ZipStream:////f3icS0xKBgACTQEn",
                          "ZipStream:AwAAAHic", "ZipStream:AwAAAAAAAAAA"})
    EXPECT_THROW(FromTextForm(bad), BadSaveData) << bad;
}

// The sound ones were written by the game, so this also tells when players' saves would no longer be read.
TEST_F(SerializerTest, TheFuzzingCorpusIsReadWithoutHarm) {
  const std::string folder = "tests/save/fuzz/corpus";
  const std::vector<std::string> names = Files::ListBelow(folder);
  // With an empty or misplaced folder the loop would check nothing and still pass.
  ASSERT_THAT(names, Not(IsEmpty()));
  for (const std::string& name : names)
    EXPECT_EQ(ReadEveryWay(Files::Read(folder + "/" + name).value()), name.starts_with("sound")) << name;
  TakeErrors();
}
