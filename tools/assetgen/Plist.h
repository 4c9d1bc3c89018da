// Plist: a minimal writer of Apple XML property lists (dict, string, real, integer, bool),
// enough for sprite sheets and particle files.
#pragma once

#include <sstream>
#include <string>

namespace assetgen {

class PlistWriter {
 public:
  PlistWriter();
  void beginDict(const std::string& key = "");
  void endDict();
  void string(const std::string& key, const std::string& value);
  void real(const std::string& key, double value);
  void integer(const std::string& key, long value);
  void boolean(const std::string& key, bool value);
  /// The finished document (closes the root).
  std::string finish();
  /// Writes the finished document to a file; throws std::runtime_error on failure.
  void save(const std::string& file);

 private:
  void key(const std::string& k);
  void indent();
  std::ostringstream out_;
  int depth_ = 0;
};

/// "{a,b}" and "{{x,y},{w,h}}" as sprite sheets write them.
std::string plistPair(int a, int b);
std::string plistRect(int x, int y, int w, int h);

}  // namespace assetgen
