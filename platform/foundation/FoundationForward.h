#pragma once
// The classes of the foundation's public headers, declared once for the headers
// that only name them.

class Regex;
struct RegexGroup;
struct RegexMatch;
struct UncaughtException;
class UncaughtExceptions;

namespace platform {
class Bundle;
class Calendar;
struct CalendarRange;
class CalendarUnits;
class Clock;
class Date;
struct DateComponents;
class DateFormatter;
struct DateInterval;
class Dispatch;
class DispatchQueue;
struct Error;
class Exception;
class Files;
class Locale;
class Log;
class LogMask;
class NSDateCategories;
struct Notification;
class NotificationCenter;
class PercentEscaping;
class ProcessExit;
class PropertyList;
class RunLoop;
class Settings;
class Shutdown;
class Text;
class TextEncoding;
class TimeZone;
class Timer;
class UserDefaults;
}  // namespace platform
