/* Preloaded into a child: a rename onto the name in KILL_AT_RENAME_ONTO ends the process with
 * SIGKILL just before it would happen, as a kill between naming a temporary and renaming it
 * over its target would. Every other rename goes through. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>

typedef int (*renameat_fn)(int, const char*, int, const char*);

int renameat(int oldFolder, const char* oldName, int newFolder, const char* newName)
{
    const char* onto = getenv("KILL_AT_RENAME_ONTO");
    if (onto != NULL && strcmp(newName, onto) == 0)
        raise(SIGKILL);
    renameat_fn next = NULL;
    void* found = dlsym(RTLD_NEXT, "renameat");
    memcpy(&next, &found, sizeof next); /* ISO C has no cast from an object to a function pointer */
    return next(oldFolder, oldName, newFolder, newName);
}
