// The addresses of a note's text: which words are addresses, what their items show, and which
// of them are opened.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "notes/UrlMenu.h"

namespace driftleaf {
namespace {

// Runs one line through AddUrlItems and gives back its addresses, checking on the way that menu
// and list stay in step: the number in an item's name is the index of its address. The caption
// check holds only for addresses short enough to be shown whole.
std::vector<std::string> Addresses(std::string_view line) {
  MenuItem addressMenu;
  std::vector<std::string> addresses;
  AddUrlItems(line, addressMenu, addresses);
  EXPECT_EQ(addressMenu.items.size(), addresses.size());
  for (std::size_t i = 0; i < addressMenu.items.size(); ++i) {
    EXPECT_EQ(addressMenu.items[i].name, "address." + std::to_string(i));
    EXPECT_EQ(addressMenu.items[i].caption, addresses[i]);  // shown as written
    EXPECT_FALSE(addressMenu.items[i].checked);
    EXPECT_TRUE(addressMenu.items[i].keyLabel.empty());
  }
  return addresses;
}

TEST(AddUrlItemsTest, AnAddressRunsFromTheSpaceBeforeItsMarkToTheSpaceAfterIt) {
  const struct {
    std::string line;
    std::vector<std::string> expected;
  } cases[] = {
      {"no address here", {}},
      {"see http://a.com/x and ftp://b.org now", {"http://a.com/x", "ftp://b.org"}},
      {"http://a.com http://a.com", {"http://a.com", "http://a.com"}},           // twice: two items
      {"(http://a.com/x)", {"(http://a.com/x)"}},                                // parentheses kept
      {"x http://a.com/r?u=http://b.com y", {"http://a.com/r?u=http://b.com"}},  // one item
      {"look at://", {"at://"}},                                                 // ends in "://"
      {"://", {"://"}},
      {"word\thttp://a.com", {"word\thttp://a.com"}},  // a tab separates nothing
      {"  http://a.com?x=1&y=2  ", {"http://a.com?x=1&y=2"}},
      {"http://a.com\tand more", {"http://a.com\tand"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Addresses(c.line), c.expected);
  }
}

// Every address of the text is shown; only one that would be opened is an item to click.
TEST(AddUrlItemsTest, AnItemIsEnabledOnlyForAnAddressItOpens) {
  MenuItem addressMenu;
  std::vector<std::string> addresses;
  // Nine words, of which "look" has no mark and gives no item.
  AddUrlItems(
      "http://a.com/x HTTPS://B.org ftp://c.net/f file:///etc/passwd (http://d.com) "
      "javascript://x look at:// http://",
      addressMenu, addresses);
  std::vector<std::pair<std::string, bool>> items;
  for (const MenuItem& item : addressMenu.items)
    items.emplace_back(item.caption, item.enabled);
  // The scheme is matched in either letter case. "(http" is another scheme than "http", and the
  // last word has no host, so both stay disabled.
  EXPECT_EQ(items, (std::vector<std::pair<std::string, bool>>{{"http://a.com/x", true},
                                                              {"HTTPS://B.org", true},
                                                              {"ftp://c.net/f", true},
                                                              {"file:///etc/passwd", false},
                                                              {"(http://d.com)", false},
                                                              {"javascript://x", false},
                                                              {"at://", false},
                                                              {"http://", false}}));
}

// A later call goes on counting from the addresses already in the list, hence "address.1".
// FreeSubItems empties menu and list together; clearing one alone would break the pairing by
// number.
TEST(AddUrlItemsTest, ItemsAppendAfterThoseOfEarlierLines) {
  MenuItem addressMenu;
  std::vector<std::string> addresses;
  AddUrlItems("http://a.com", addressMenu, addresses);
  AddUrlItems("b http://b.com", addressMenu, addresses);
  EXPECT_EQ(addresses, (std::vector<std::string>{"http://a.com", "http://b.com"}));
  EXPECT_EQ(addressMenu.items.back().name, "address.1");
  FreeSubItems(addressMenu, addresses);
  EXPECT_TRUE(addressMenu.items.empty() && addresses.empty());
}

// Up to 80 characters an address is shown as it is: 13 + 67 is just that. Of 13 + 100 + 4 = 117
// the first 39 and the last 40 remain, which with the ellipsis make 80 again.
TEST(UrlCaptionTest, ALongAddressShowsItsStartAndEndAroundAnEllipsis) {
  const std::string eighty = "http://a.com/" + std::string(67, 'x');
  EXPECT_EQ(UrlCaption(eighty), eighty);
  const std::string longer = "http://a.com/" + std::string(100, 'x') + "/end";
  const std::string caption = UrlCaption(longer);
  EXPECT_EQ(caption, longer.substr(0, 39) + "\u2026" + longer.substr(longer.size() - 40));
  // Characters, not bytes: a line of 81 two-byte letters is cut between letters.
  std::string umlauts = "http://";
  for (int i = 0; i < 74; ++i)
    umlauts += "\u00FC";
  const std::string cut = UrlCaption(umlauts);
  EXPECT_EQ(cut, umlauts.substr(0, 7 + 32 * 2) + "\u2026" + umlauts.substr(umlauts.size() - 80));
}

// The scheme has to be one of the three exactly, so "httpx" fails. A host must remain once user
// and port are set aside, which "user@" and ":80" do not offer. A percent sign needs two
// hexadecimal digits after it. A tab, a quotation mark or an angle bracket is refused, while a
// letter such as "ü" passes.
TEST(IsWebAddressTest, OnlyHttpHttpsAndFtpAddressesWithAHostAreOpened) {
  const struct {
    const char* address;
    bool opens;
  } cases[] = {
      {"http://a.com", true},
      {"HTTPS://Example.ORG/a/b?c=d&e=f#g", true},
      {"ftp://user:pw@files.example.com:21/pub/", true},
      {"http://example.com/$(touch$IFS'x')", true},  // opened as one argument, never a shell's
      {"https://de.wikipedia.org/wiki/M\u00FCller", true},
      {"http://[::1]:8080/x", true},
      {"http://a.com/%41%2f", true},
      {"file:///etc/passwd", false},
      {"javascript://x%0Aalert(1)", false},
      {"://", false},
      {"at://", false},
      {"(http://a.com)", false},
      {"word\thttp://a.com", false},
      {"http://", false},
      {"http:///etc/passwd", false},
      {"http://user@/x", false},
      {"http://:80/x", false},
      {"http://a.com/<script>", false},
      {"http://a.com/\"x\"", false},
      {"http://a.com/%zz", false},
      {"http://a.com/%4", false},
      {"http://a.com/a\tb", false},
      {"httpx://a.com", false},
      {"mailto://a@b.c", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(IsWebAddress(c.address), c.opens);
  }
}

}  // namespace
}  // namespace driftleaf
