// The project kernel library; its classes are added beside this file.
