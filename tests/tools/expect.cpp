// Test tool for the automation runner's expected output.
//
//   tubrix-expect normalise IN OUT      rewrite runner output one control a line
//   tubrix-expect compare EXPECTED ACTUAL
//                                       name the controls (and other lines) that differ
//
// A runner `dump` is one long JSON line; a changed control is lost in it. The
// normalised form keeps everything the runner printed but spreads it out:
//
//   form frmstyle caption "Tubrix" focus "txtin(5)"
//     txtin(5): {"kind":"text","text":"12",...}
//   design
//     capacityBtuh: 24000
//   report "Job List"
//     [0]: "..."
//
// Control and field values stay compact JSON with their keys in the order the
// runner wrote them. Every other line (the "exit N" line, messages, errors,
// opened documents, anything that is not the expected shape) is copied as it
// is, so nothing the runner printed can drop out of a comparison. The output
// depends only on the input text.
#include <algorithm>
#include <cstddef>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using nlohmann::ordered_json;

bool readLines(const char* path, std::vector<std::string>& lines, std::string* whole = nullptr) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  if (whole) *whole = text;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return true;
}

// Names made of these characters are written as they are; any other name is
// written as a JSON string so that ": " inside it cannot be mistaken for the
// separator.
bool plainName(const std::string& s) {
  if (s.empty()) return false;
  for (unsigned char c : s) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '(' || c == ')' || c == '.' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::string nameText(const std::string& s) { return plainName(s) ? s : ordered_json(s).dump(); }

bool hasKeys(const ordered_json& j, std::initializer_list<const char*> keys) {
  if (!j.is_object() || j.size() != keys.size()) return false;
  auto it = j.begin();
  for (const char* k : keys) {
    if (it.key() != k) return false;
    ++it;
  }
  return true;
}

void normaliseLine(const std::string& line, std::ostream& out) {
  ordered_json j = ordered_json::parse(line, nullptr, /*allow_exceptions=*/false);
  if (hasKeys(j, {"form", "caption", "focus", "controls"}) && j["form"].is_string() &&
      j["caption"].is_string() && j["focus"].is_string() && j["controls"].is_object()) {
    out << "form " << nameText(j["form"].get<std::string>()) << " caption " << j["caption"].dump()
        << " focus " << j["focus"].dump() << '\n';
    for (auto& [name, value] : j["controls"].items())
      out << "  " << nameText(name) << ": " << value.dump() << '\n';
    return;
  }
  if (hasKeys(j, {"design"}) && j["design"].is_object()) {
    out << "design\n";
    for (auto& [name, value] : j["design"].items())
      out << "  " << nameText(name) << ": " << value.dump() << '\n';
    return;
  }
  if (hasKeys(j, {"report"}) && hasKeys(j["report"], {"name", "sections"}) &&
      j["report"]["sections"].is_array()) {
    const ordered_json& r = j["report"];
    out << "report " << r["name"].dump() << '\n';
    for (size_t i = 0; i < r["sections"].size(); ++i)
      out << "  [" << i << "]: " << r["sections"][i].dump() << '\n';
    return;
  }
  out << line << '\n';
}

// ---- compare ---------------------------------------------------------------

// The length of the JSON string that starts at s[pos] (a '"'), quotes included.
size_t jsonStringLength(const std::string& s, size_t pos) {
  size_t i = pos + 1;
  while (i < s.size() && s[i] != '"') i += s[i] == '\\' ? 2 : 1;
  return i < s.size() ? i + 1 - pos : s.size() - pos;
}

struct Member {
  std::string name;
  std::string line;
};

struct Record {
  std::string header;  // the line as written
  std::string key;     // what two runs of one script have in common: "form frmstyle", "message"
  std::string owner;   // how its members are named: "frmstyle", "design", "report"
  bool expanded = false;
  std::vector<Member> members;
};

Record startRecord(const std::string& line) {
  Record r;
  r.header = line;
  if (line.rfind("form ", 0) == 0) {
    size_t len =
        line.size() > 5 && line[5] == '"' ? jsonStringLength(line, 5) : line.find(' ', 5) - 5;
    r.owner = line.substr(5, len);
    r.key = "form " + r.owner;
    r.expanded = true;
  } else if (line == "design") {
    r.key = r.owner = "design";
    r.expanded = true;
  } else if (line.rfind("report ", 0) == 0) {
    r.key = r.owner = "report";
    r.expanded = true;
  } else if (line.rfind("exit ", 0) == 0) {
    r.key = r.owner = "exit code";
  } else {
    ordered_json j = ordered_json::parse(line, nullptr, false);
    r.key = r.owner = j.is_object() && j.size() == 1 ? j.begin().key() : line;
  }
  return r;
}

std::vector<Record> records(const std::vector<std::string>& lines) {
  std::vector<Record> out;
  for (const std::string& line : lines) {
    if (line.rfind("  ", 0) == 0 && !out.empty()) {
      size_t len =
          line.size() > 2 && line[2] == '"' ? jsonStringLength(line, 2) : line.find(": ", 2) - 2;
      out.back().members.push_back({line.substr(2, len), line});
    } else {
      out.push_back(startRecord(line));
    }
  }
  return out;
}

void addOnce(std::vector<std::string>& list, const std::string& item) {
  for (const std::string& s : list)
    if (s == item) return;
  list.push_back(item);
}

// "form frmstyle caption "..." focus "..."": which of the two differs.
void compareFormHeaders(const Record& e, const Record& a, std::vector<std::string>& changed) {
  auto split = [](const std::string& h) {
    size_t c = h.find(" caption \"");
    if (c == std::string::npos) return std::pair<std::string, std::string>(h, "");
    size_t len = jsonStringLength(h, c + 9);
    return std::pair<std::string, std::string>(h.substr(c + 9, len), h.substr(c + 9 + len));
  };
  auto [ec, ef] = split(e.header);
  auto [ac, af] = split(a.header);
  if (ec != ac) addOnce(changed, e.owner + " caption");
  if (ef != af) addOnce(changed, e.owner + " focus");
}

void compareMembers(const Record& e, const Record& a, std::vector<std::string>& changed,
                    std::vector<std::string>& missing, std::vector<std::string>& extra) {
  for (const Member& m : e.members) {
    const Member* other = nullptr;
    for (const Member& n : a.members)
      if (n.name == m.name) other = &n;
    if (!other)
      addOnce(missing, e.owner + " " + m.name);
    else if (other->line != m.line)
      addOnce(changed, e.owner + " " + m.name);
  }
  for (const Member& n : a.members) {
    bool known = false;
    for (const Member& m : e.members) known = known || m.name == n.name;
    if (!known) addOnce(extra, a.owner + " " + n.name);
  }
}

int compare(const std::vector<std::string>& expectedLines,
            const std::vector<std::string>& actualLines, bool sameText) {
  const std::vector<Record> e = records(expectedLines), a = records(actualLines);
  // Line the two runs up by their records' keys (longest common subsequence),
  // so one message more or less does not make every later dump look changed.
  const size_t n = e.size(), m = a.size();
  std::vector<std::vector<size_t>> lcs(n + 1, std::vector<size_t>(m + 1, 0));
  for (size_t i = n; i-- > 0;)
    for (size_t k = m; k-- > 0;)
      lcs[i][k] =
          e[i].key == a[k].key ? lcs[i + 1][k + 1] + 1 : std::max(lcs[i + 1][k], lcs[i][k + 1]);
  std::vector<std::string> changed, missing, extra;
  size_t i = 0, k = 0;
  while (i < n || k < m) {
    if (i < n && k < m && e[i].key == a[k].key) {
      if (e[i].key.rfind("form ", 0) == 0)
        compareFormHeaders(e[i], a[k], changed);
      else if (e[i].header != a[k].header)
        addOnce(changed, e[i].expanded ? e[i].owner + " name" : e[i].key);
      compareMembers(e[i], a[k], changed, missing, extra);
      ++i, ++k;
    } else if (k == m || (i < n && lcs[i + 1][k] >= lcs[i][k + 1])) {
      addOnce(missing, e[i++].key);
    } else {
      addOnce(extra, a[k++].key);
    }
  }
  auto print = [](const char* label, const std::vector<std::string>& list) {
    if (list.empty()) return;
    // A whole window gone empty would otherwise name every control it had.
    const size_t shown = std::min<size_t>(list.size(), 12);
    std::cout << label;
    for (size_t x = 0; x < shown; ++x) std::cout << (x ? ", " : " ") << list[x];
    if (shown < list.size()) std::cout << " and " << list.size() - shown << " more";
    std::cout << '\n';
  };
  print("changed:", changed);
  print("missing:", missing);
  print("extra:", extra);
  if (changed.empty() && missing.empty() && extra.empty()) {
    if (sameText) return 0;
    std::cout << "changed: nothing by name; the order of lines, a blank line or the final "
                 "newline differs (see the diff)\n";
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 4 ? argv[1] : "";
  if (mode == "normalise") {
    std::vector<std::string> lines;
    if (!readLines(argv[2], lines)) {
      std::cerr << "cannot read " << argv[2] << "\n";
      return 2;
    }
    std::ofstream out(argv[3], std::ios::binary);
    for (const std::string& line : lines) normaliseLine(line, out);
    out.close();
    if (!out) {
      std::cerr << "cannot write " << argv[3] << "\n";
      return 2;
    }
    return 0;
  }
  if (mode == "compare") {
    std::vector<std::string> expected, actual;
    std::string expectedText, actualText;
    if (!readLines(argv[2], expected, &expectedText) || !readLines(argv[3], actual, &actualText)) {
      std::cerr << "cannot read " << argv[2] << " or " << argv[3] << "\n";
      return 2;
    }
    return compare(expected, actual, expectedText == actualText);
  }
  std::cerr << "usage: tubrix-expect normalise IN OUT\n"
               "       tubrix-expect compare EXPECTED ACTUAL\n";
  return 2;
}
