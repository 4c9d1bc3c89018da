// Plist: XML property list output with escaped text.
#include "Plist.h"

#include <fstream>
#include <iomanip>
#include <stdexcept>

namespace assetgen {
namespace {

// Builds an XML property list as text in memory. The constructor writes the header, the value
// methods add an optional key and then a value at the current depth, and finish appends the
// closing root tag. Match every beginDict with an endDict before finishing, and finish only once;
// save calls finish itself.
std::string escape(const std::string& s) {
  std::string r;
  for (char c : s) {
    switch (c) {
      case '&': r += "&amp;"; break;
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      default: r += c;
    }
  }
  return r;
}

}  // namespace

PlistWriter::PlistWriter() {
  out_ << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
          "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
          "<plist version=\"1.0\">\n";
}

void PlistWriter::indent() {
  for (int i = 0; i < depth_; ++i) out_ << "  ";
}

// An empty key writes nothing, which lets the root dict go out without a key line.
void PlistWriter::key(const std::string& k) {
  if (k.empty()) return;
  indent();
  out_ << "<key>" << escape(k) << "</key>\n";
}

void PlistWriter::beginDict(const std::string& k) {
  key(k);
  indent();
  out_ << "<dict>\n";
  ++depth_;
}

void PlistWriter::endDict() {
  // Depth drops before indenting so the closing tag lines up with its opening one.
  --depth_;
  indent();
  out_ << "</dict>\n";
}

void PlistWriter::string(const std::string& k, const std::string& value) {
  key(k);
  indent();
  out_ << "<string>" << escape(value) << "</string>\n";
}

void PlistWriter::real(const std::string& k, double value) {
  key(k);
  indent();
  // Six significant digits, not decimals: 12.345678 is written as 12.3457.
  out_ << "<real>" << std::setprecision(6) << value << "</real>\n";
}

void PlistWriter::integer(const std::string& k, long value) {
  key(k);
  indent();
  out_ << "<integer>" << value << "</integer>\n";
}

void PlistWriter::boolean(const std::string& k, bool value) {
  key(k);
  indent();
  out_ << (value ? "<true/>\n" : "<false/>\n");
}

std::string PlistWriter::finish() {
  out_ << "</plist>\n";
  return out_.str();
}

void PlistWriter::save(const std::string& file) {
  std::ofstream f(file, std::ios::binary);
  f << finish();
  // A stream that failed to open also fails the write, so this test covers a bad path too.
  if (!f) throw std::runtime_error("cannot write " + file);
}

std::string plistPair(int a, int b) { return "{" + std::to_string(a) + "," + std::to_string(b) + "}"; }

std::string plistRect(int x, int y, int w, int h) {
  return "{" + plistPair(x, y) + "," + plistPair(w, h) + "}";
}

}  // namespace assetgen
