// Keeps the game library non-empty while its first components are written.
namespace game {}
