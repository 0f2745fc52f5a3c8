/*
 * Turns YAML text into a tree of DataNode values and reads typed values out of it, with errors
 * that name the file and the line. DataNode::Parse feeds the parser's events to DataNodeParser,
 * which keeps the open lists and maps on a stack and hangs each finished node on its parent.
 * Scalars keep their text and are converted when an accessor asks, so a wrong type shows at the
 * read and not at the parse.
 */
#include "engine/assets/data_node.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

#include <charconv>
#include <sstream>

namespace {

// Accepts the text if the whole of it is a number: "12px" stops at the p and gives nothing.
// std::from_chars takes no leading plus, so that is removed first.
template <class Number, class... Base>
std::optional<Number> ParseNumber(std::string_view text, Base... base) {
  if (text.starts_with('+')) text.remove_prefix(1);
  Number number{};
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), number, base...);
  return problem == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

}  // namespace

// Builds the tree straight from the parser's events, which is several times quicker than going through YAML::Node.
class DataNodeParser : public YAML::EventHandler {
 public:
  explicit DataNodeParser(std::string file) : file_(std::make_shared<const std::string>(std::move(file))) {
    // Gives the root its file name from the start, so File() and Fail() work even for a text
    // without any content.
    root = Make(DataNode::Kind::Empty, {});
  }

  DataNode root;

  void OnDocumentStart(const YAML::Mark&) override {}
  void OnDocumentEnd() override {}
  void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    Add(Make(DataNode::Kind::Empty, mark), anchor);
  }
  void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    // An anchor is recorded when its node is complete, so an alias inside that node does not find
    // it yet. The empty node is made to carry the line into the error.
    if (!anchored_.contains(anchor)) Make(DataNode::Kind::Empty, mark).Fail("an alias cannot stand inside its anchor");
    Add(anchored_[anchor], YAML::NullAnchor);
  }
  void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor, const std::string& text) override {
    DataNode scalar = Make(DataNode::Kind::Scalar, mark);
    // The tag is not kept, so a quoted "5" can be read by Int() as well.
    scalar.text_ = text;
    Add(std::move(scalar), anchor);
  }
  void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                       YAML::EmitterStyle::value) override {
    open_.push_back({Make(DataNode::Kind::List, mark), anchor});
  }
  void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                  YAML::EmitterStyle::value) override {
    open_.push_back({Make(DataNode::Kind::Map, mark), anchor});
  }
  void OnSequenceEnd() override { Close(); }
  void OnMapEnd() override { Close(); }

 private:
  // A list or map whose end has not come yet. The key is set between a map's key and its value,
  // and stays empty for a list.
  struct Open {
    DataNode node;
    YAML::anchor_t anchor;
    std::optional<DataNode> key;
  };

  DataNode Make(DataNode::Kind kind, const YAML::Mark& mark) const {
    DataNode node;
    node.kind_ = kind;
    node.file_ = file_;
    node.line_ = mark.line + 1;
    return node;
  }

  void Close() {
    // Off the stack before Add, which takes the top of the stack as the parent and would otherwise
    // hang the node on itself.
    Open closed = std::move(open_.back());
    open_.pop_back();
    Add(std::move(closed.node), closed.anchor);
  }

  // In a map, keys and values arrive in turn. For "a: 1" the first call stores "a" as the waiting
  // key; the second takes it back out and appends the node "1" under that name.
  void Add(DataNode node, YAML::anchor_t anchor) {
    // Recorded before the key is set below, so an alias elsewhere does not bring along the name
    // its anchor was written under.
    if (anchor != YAML::NullAnchor) anchored_[anchor] = node;
    if (open_.empty()) {
      root = std::move(node);
      return;
    }
    Open& parent = open_.back();
    if (parent.node.IsMap() && !parent.key) {
      // Text() also refuses a key that is not a scalar, such as a list.
      if (parent.node.Find(node.Text())) node.Fail(fmt::format("'{}' stands twice in one map", node.Text()));
      parent.key = std::move(node);
      return;
    }
    if (const std::optional<DataNode> key = std::exchange(parent.key, std::nullopt)) {
      node.key_ = key->text_;
      // Errors about a value in a map point to its key, even if the value begins further down.
      node.line_ = key->line_;
    }
    parent.node.children_.push_back(std::move(node));
  }

  std::shared_ptr<const std::string> file_;
  std::vector<Open> open_;
  std::map<YAML::anchor_t, DataNode> anchored_;
};

DataNode DataNode::Parse(const std::string& text, std::string fileName) {
  std::istringstream stream(text);
  DataNodeParser parser(fileName);
  try {
    // Reads one document; what follows a further "---" is not looked at. A DataError thrown in an
    // event passes the catch below, as it is no YAML::Exception.
    YAML::Parser(stream).HandleNextDocument(parser);
  } catch (const YAML::Exception& failure) {
    throw DataError(fmt::format("{}:{}: {}", fileName, failure.mark.line + 1, failure.msg));
  }
  return std::move(parser.root);
}

bool DataNode::IsNumber() const { return IsScalar() && ParseNumber<float>(text_); }

const std::string& DataNode::Text() const {
  if (!IsScalar()) Fail("expected a text");
  return text_;
}

bool DataNode::Bool() const {
  // Other spellings such as "True" are refused, and so are lists, maps and empty nodes, whose
  // text_ is empty.
  if (text_ != "true" && text_ != "false") Fail("expected true or false");
  return text_ == "true";
}

int DataNode::Int() const {
  const std::optional<int> number = ParseNumber<int>(text_);
  if (!number) Fail("expected a whole number");
  return *number;
}

float DataNode::Float() const {
  const std::optional<float> number = ParseNumber<float>(text_);
  // std::from_chars also reads "inf" and "nan", which are refused here.
  if (!number || !std::isfinite(*number)) Fail("expected a number");
  return *number;
}

Vec2 DataNode::AsVec2() const {
  if (!IsList() || children_.size() != 2) Fail("expected [x, y]");
  return {children_[0].Float(), children_[1].Float()};
}

Vec3 DataNode::AsVec3() const {
  if (!IsList() || children_.size() != 3) Fail("expected [x, y, z]");
  return {children_[0].Float(), children_[1].Float(), children_[2].Float()};
}

Color DataNode::AsColor() const {
  if (IsList() && (children_.size() == 3 || children_.size() == 4)) {
    return {children_[0].Float(), children_[1].Float(), children_[2].Float(),
            children_.size() == 4 ? children_[3].Float() : 1};
  }
  // Six digits are made opaque: "#ff8000" has 7 characters and becomes "ff8000ff". The check for 8
  // digits below refuses short forms such as "#fff".
  const std::string digits = text_.starts_with('#') ? text_.substr(1) + (text_.size() == 7 ? "ff" : "") : "";
  const std::optional<std::uint32_t> rgba = ParseNumber<std::uint32_t>(digits, 16);
  if (digits.size() != 8 || !rgba) Fail("expected a colour: \"#rrggbb\" with its quotes, or [r, g, b, a]");
  // The first pair of digits is the top byte: "ff8000ff" gives 1, 128 / 255 or about 0.5, 0 and 1.
  const auto channel = [&](int shift) { return static_cast<float>(*rgba >> shift & 0xff) / 255; };
  return {channel(24), channel(16), channel(8), channel(0)};
}

std::span<const DataNode> DataNode::Items() const {
  if (!IsList()) Fail("expected a list");
  return children_;
}

// The span refers to this node itself, so the node has to outlive it.
std::span<const DataNode> DataNode::OneOrMany() const { return IsList() ? Items() : std::span(this, 1); }

std::span<const DataNode> DataNode::Entries() const {
  if (!IsMap() && !IsEmpty()) Fail("expected a map");
  return children_;
}

const DataNode* DataNode::Find(std::string_view key) const {
  const std::span<const DataNode> entries = Entries();
  // The pointer leads into children_ and holds as long as this node is neither changed nor
  // destroyed.
  const auto found = std::ranges::find(entries, key, &DataNode::key_);
  return found == entries.end() ? nullptr : &*found;
}

const DataNode& DataNode::operator[](std::string_view key) const {
  const DataNode* found = Find(key);
  if (!found) Fail(fmt::format("expected the key '{}'", key));
  return *found;
}

void DataNode::AllowOnly(std::initializer_list<std::string_view> keys) const {
  for (const DataNode& entry : Entries()) {
    // The entry fails rather than the map, so the message has the line of the unexpected key.
    if (std::ranges::count(keys, entry.key_) == 0) entry.Fail(fmt::format("expected one of {}", fmt::join(keys, ", ")));
  }
}

void DataNode::Fail(std::string_view problem) const {
  // Gives, for instance, "items.yaml:12: speed: expected a number"; without a key, that part is
  // left out.
  throw DataError(fmt::format("{}:{}: {}{}{}", File(), line_, key_, key_.empty() ? "" : ": ", problem));
}
