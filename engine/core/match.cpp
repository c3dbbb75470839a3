#include "match.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <new>

#include "LogManager.h"

namespace vt {

namespace {

// The items of the last parse.
std::string *g_keys = nullptr;
std::string *g_values = nullptr;
int g_item_count = 0;

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void releaseItems() {
  delete[] g_keys;
  delete[] g_values;
  g_keys = nullptr;
  g_values = nullptr;
}

// Splits at runs of ":" the way strtok does: returns the next token, or null.
char *nextToken(char **cursor) {
  char *p = *cursor;
  while (*p == ':') p++;
  if (*p == '\0') {
    *cursor = p;
    return nullptr;
  }
  char *token = p;
  while (*p != '\0' && *p != ':') p++;
  if (*p == ':') *p++ = '\0';
  *cursor = p;
  return token;
}

std::string parse(std::string str) {
  LogManager &log_manager = LogManager::getInstance();
  std::string text;
  text.reserve(str.size());
  for (char c : str)
    if (!isBlank(c)) text += c;

  releaseItems();
  int size = 1;
  for (char c : text)
    if (c == ',') size++;
  log_manager.writeLog(25, "match(): number of elements allocated is %d", size);

  g_keys = new (std::nothrow) std::string[size];
  if (g_keys == nullptr) {
    log_manager.writeLog("match(): unable to allocate key array!");
    g_item_count = 0;
    return "";
  }
  g_values = new (std::nothrow) std::string[size];
  if (g_values == nullptr) {
    log_manager.writeLog("match(): unable to allocate val array!");
    releaseItems();
    g_item_count = 0;
    return "";
  }
  char *copy = strdup(text.c_str());
  if (copy == nullptr) {
    log_manager.writeLog("match(): Unable to call strdup()!");
    // The old count would index past the new, empty arrays.
    g_item_count = 0;
    return "";
  }

  g_item_count = 0;
  char *element_cursor = copy;
  while (*element_cursor != '\0') {
    // Next element up to "," (empty elements are skipped).
    while (*element_cursor == ',') element_cursor++;
    if (*element_cursor == '\0') break;
    char *element = element_cursor;
    while (*element_cursor != '\0' && *element_cursor != ',') element_cursor++;
    if (*element_cursor == ',') *element_cursor++ = '\0';

    log_manager.writeLog(25, "\titem number %d", g_item_count);
    log_manager.writeLog(28, "\tp_element is '%s' (%p)", element, static_cast<void *>(element));
    char *cursor = element;
    char *key = nextToken(&cursor);
    log_manager.writeLog(28, "\ttoken is '%s' (%p)", key ? key : "(null)", static_cast<void *>(key));
    if (key == nullptr) break;
    g_keys[g_item_count] = key;
    log_manager.writeLog(25, "\tkey %s", key);
    char *value = nextToken(&cursor);
    g_values[g_item_count] = value != nullptr ? value : "";
    log_manager.writeLog(25, "\tval %s", g_values[g_item_count].c_str());
    g_item_count++;
  }
  log_manager.writeLog(25, "match(): parsed.");
  for (int i = 0; i < g_item_count; i++)
    log_manager.writeLog(28, "\t%d  %s : %s", i, g_keys[i].c_str(), g_values[i].c_str());
  std::free(copy);
  return "ok";
}

}  // namespace

std::string match(std::string str, std::string find) {
  LogManager &log_manager = LogManager::getInstance();
  log_manager.writeLog(25, "match(\"%s\", \"%s\")", str.c_str(), find.c_str());
  if (!str.empty() && parse(str).empty()) return "";

  log_manager.writeLog(25, "match(): Looking for match '%s' among %d items.", find.c_str(), g_item_count);
  for (int i = 0; i < g_item_count; i++) {
    log_manager.writeLog(28, "match(): %d: %s == %s?", i, g_keys[i].c_str(), find.c_str());
    if (g_keys[i] == find) return g_values[i];
  }
  return "";
}

}  // namespace vt
